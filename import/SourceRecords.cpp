/*
 * Turns an ESummary document into records by running ParseSummary on each DocSum piece, taking the
 * piece's id as the PMID and the DOI from the record's URL.
 */
#include "import/SourceRecords.h"

#include "import/DocSumSplitter.h"
#include "import/DoiLink.h"
#include "import/ImportTools.h"
#include "settings/ImportSchema.h"

std::vector<SourceRecord> ReadSummaryRecords(const CImportTools& tools, const std::string& document,
                                             const CImportSchema& schema,
                                             const std::string& separator)
{
  std::vector<DocSumPiece> pieces = SplitDocSums(document);
  // Without any DocSum, the whole document is parsed as one piece with an empty id.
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
