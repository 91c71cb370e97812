#pragma once

#include "record/ArticleRecord.h"

#include <string>
#include <vector>

class CImportSchema;
class CImportTools;

// One record read from a source, with what identifies its article.
struct SourceRecord {
  CArticleRecord record;
  std::string pmid;  // "" when the source does not say
  std::string doi;   // "" when the source does not say
};

// One record per DocSum of an ESummary document, in document order
// (ParseSummary on each); a DocSum from which no field comes is left out. A
// document without any DocSum is read whole; when nothing comes from it
// either, the list is empty.
std::vector<SourceRecord> ReadSummaryRecords(const CImportTools& tools, const std::string& document,
                                             const CImportSchema& schema,
                                             const std::string& separator);
