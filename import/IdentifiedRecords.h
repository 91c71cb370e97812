#pragma once

#include "import/SourceRecords.h"

#include <string>
#include <vector>

class CImportSchema;
class CImportTools;
class IHttpClient;
class IMessageBox;

// Fetches the records that the PMID field names (ReadArticleIdentifiers):
// each DOI is looked up with one ESearch request for "<doi>[doi]" (the
// schema's search template); then every PMID, in the order typed, with one
// ESummary request (the schema's summary template, the ids joined by
// commas). `document` receives that answer and `records` its records
// (ReadSummaryRecords). An identifier that finds nothing adds no record but
// its name (the PMID, or the DOI) to `unfound`; when the answer has no DocSum
// to tell its records apart, only DOIs that the search did not find are named.
// False when a request failed; its message has then been shown through
// `messages`.
bool FetchIdentifiedRecords(const CImportTools& tools, const std::string& input,
                            const CImportSchema& schema, const std::string& separator,
                            IHttpClient& http, IMessageBox& messages, std::string& document,
                            std::vector<SourceRecord>& records, std::vector<std::string>& unfound);

// Tells the user what found nothing: "Keine Datensätze gefunden, die den
// Suchkriterien entsprechen." when nothing at all came of a single
// identifier, else, for identifiers among others, a message that names each.
// Shows nothing when every identifier gave its record.
void ReportUnfound(const std::vector<std::string>& unfound, std::size_t recordsFound,
                   IMessageBox& messages);
