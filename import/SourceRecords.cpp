#include "import/SourceRecords.h"

#include "import/DocSumSplitter.h"
#include "import/DoiLink.h"
#include "import/ImportTools.h"
#include "import/MedlineRecords.h"
#include "settings/ImportSchema.h"

#include <algorithm>

namespace {

// The text read before the records so far tell how many the whole holds.
constexpr std::size_t kSampleBytes = 32 << 10;

// Room for the records of a text of `size` bytes when the first `read` bytes
// held `count`, with a quarter to spare: a long file's records are then
// stored once instead of moved through a series of doublings. The room grows
// at most sixteenfold at a time, so that a few small records at the start
// of a text of large ones claim no more than that.
std::size_t ExpectedRecords(std::size_t count, std::size_t read, std::size_t size)
{
  const double expected =
      static_cast<double>(count) * static_cast<double>(size) / static_cast<double>(read) * 1.25;
  const double most = static_cast<double>(count) * 16;
  return std::max(count * 2, static_cast<std::size_t>(std::min(expected, most)) + 1);
}

}  // namespace

std::vector<SourceRecord> ReadMedlineRecords(const CImportTools& tools, const std::string& text,
                                             const std::string& separator)
{
  // One pass over the lines cuts the records and reads them; an empty text
  // is one empty record, as SplitMedlineRecords has it.
  std::vector<SourceRecord> records;
  std::string buffer;
  std::size_t pos = 0;
  do {
    if (records.size() == records.capacity() && pos >= kSampleBytes)
      records.reserve(ExpectedRecords(records.size(), pos, text.size()));
    SourceRecord& read = records.emplace_back();
    CMedlineIdentifiers identifiers;
    pos = ReadMedlineRecordAt(tools, text, pos, read.record, separator, identifiers, buffer);
    read.pmid = identifiers.Pmid();
    read.doi = identifiers.Doi();
  } while (pos < text.size());
  return records;
}

std::vector<SourceRecord> ReadSummaryRecords(const CImportTools& tools, const std::string& document,
                                             const CImportSchema& schema,
                                             const std::string& separator)
{
  std::vector<DocSumPiece> pieces = SplitDocSums(document);
  if (pieces.empty())
    pieces.push_back({{}, document});
  std::vector<SourceRecord> records;
  for (const DocSumPiece& piece : pieces) {
    SourceRecord read;
    tools.ParseSummary(piece.document, read.record, schema, separator);
    if (read.record.IsEmpty())
      continue;
    read.pmid = piece.id;
    read.doi = DoiOfLink(read.record.m_strURL);
    records.push_back(std::move(read));
  }
  return records;
}
