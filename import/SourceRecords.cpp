#include "import/SourceRecords.h"

#include "import/DocSumSplitter.h"
#include "import/DoiLink.h"
#include "import/ImportTools.h"
#include "import/MedlineRecords.h"
#include "settings/ImportSchema.h"

std::vector<SourceRecord> ReadMedlineRecords(const CImportTools& tools, const std::string& text,
                                             const std::string& separator)
{
  // One pass over the lines cuts the records and reads them; an empty text
  // is one empty record, as SplitMedlineRecords has it.
  std::vector<SourceRecord> records;
  std::size_t pos = 0;
  do {
    SourceRecord& read = records.emplace_back();
    CMedlineIdentifiers identifiers;
    pos = ReadMedlineRecordAt(tools, text, pos, read.record, separator, identifiers);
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
