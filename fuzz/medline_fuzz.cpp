// ParseMedline on arbitrary bytes: the first byte picks how much of the rest
// is the separator, the remainder is the text. The text is read as a file of
// records too: as many as SplitMedlineRecords cuts, however they are
// counted, each read as ParseMedline reads it alone.
#include "record/ArticleRecord.h"
#include "import/ImportTools.h"
#include "import/MedlineRecords.h"
#include "import/RecordSource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool SameFields(const CArticleRecord& a, const CArticleRecord& b)
{
  return std::all_of(std::begin(kRecordFields), std::end(kRecordFields),
                     [&](const RecordField& field) { return a.*field.member == b.*field.member; });
}

void CheckRecordByRecord(const CImportTools& tools, const std::string& text,
                         const std::string& separator)
{
  const std::vector<std::string_view> pieces = SplitMedlineRecords(text);
  using Width = CByteStops::Width;
  for (const Width width : {Width::Byte, Width::Vector16, Width::Vector32, Width::Vector64})
    if (width <= CByteStops::Widest() && CountMedlineRecords(text, width) != pieces.size())
      __builtin_trap();

  CMedlineRecordSource source(tools, text, separator);
  if (source.Count() != pieces.size())
    __builtin_trap();
  SourceRecord read;
  for (const std::string_view piece : pieces) {
    CArticleRecord alone;
    tools.ParseMedline(std::string(piece), alone, separator);
    if (!source.Next(read) || !SameFields(read.record, alone) || read.pmid != MedlinePmid(piece) ||
        read.doi != MedlineDoi(piece))
      __builtin_trap();
  }
  if (source.Next(read))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::size_t separatorSize = std::min<std::size_t>(data[0] % 8, size - 1);
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::string separator(bytes, separatorSize);
  const std::string text(bytes + separatorSize, size - 1 - separatorSize);

  const CImportTools tools;
  CArticleRecord record;
  tools.ParseMedline(text, record, separator);
  // What the conversion run does next with the author list.
  const std::string authors = tools.FormatAuthorList(record.m_strAuthors, separator);
  if (record.m_strYear.size() > 4 || authors.size() < record.m_strAuthors.size())
    __builtin_trap();
  CheckRecordByRecord(tools, text, separator);
  return 0;
}
