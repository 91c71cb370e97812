#include "import/SourceRecords.h"

#include "import/DocSumSplitter.h"
#include "import/DoiLink.h"
#include "import/ImportTools.h"
#include "import/MedlineRecords.h"
#include "settings/ImportSchema.h"

std::vector<SourceRecord> ReadMedlineRecords(const CImportTools& tools, const std::string& text,
                                             const std::string& separator)
{
  const std::vector<std::string_view> pieces = SplitMedlineRecords(text);
  std::vector<SourceRecord> records;
  records.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    SourceRecord& read = records.emplace_back();
    CMedlineIdentifiers identifiers;
    ReadMedlineRecord(tools, piece, read.record, separator, identifiers);
    read.pmid = identifiers.Pmid();
    read.doi = identifiers.Doi();
  }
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
