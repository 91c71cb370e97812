#pragma once

#include "import/ImportTools.h"
#include "search/HitList.h"
#include "settings/ImportSchema.h"

#include <map>
#include <string>
#include <vector>

class CArticleRecord;
class IBusyCursor;
class IHttpClient;
class IMessageBox;

// One PubMed search: fetches the ESearch answer for a term, then the summaries
// of all its identifiers with one request, and lists one row per identifier
// in the order of the ESearch answer.
class CSearchRun {
public:
  // `dialogMessages` shows the "nothing found" message (bound to the search
  // window); `fetchMessages` shows the fetch failures (no owner window).
  CSearchRun(CImportSchema schema, IHttpClient& http, IBusyCursor& busy,
             IMessageBox& dialogMessages, IMessageBox& fetchMessages);

  // Empties `hits`, then fills it with the hits for `term`. When the
  // summaries cannot be fetched, one message says so and no row is listed.
  void Run(const std::string& term, IHitList& hits) const;

  // Identifiers per summary request; more are asked for in further requests,
  // as the service wants long lists sent in parts.
  static constexpr std::size_t kMaxIdsPerRequest = 200;

private:
  // The non-empty identifiers of a comma-separated list, in order.
  static std::vector<std::string> SplitIdentifiers(const std::string& identifiers);
  // The summary document of each identifier that the answers hold a record
  // for, by identifier; false after a failed request (its message shown).
  bool FetchSummaries(const std::vector<std::string>& pmids,
                      std::map<std::string, std::string>& summaries) const;

  CImportSchema m_schema;
  CImportTools m_importTools;
  IHttpClient& m_http;
  IBusyCursor& m_busy;
  IMessageBox& m_dialogMessages;
  IMessageBox& m_fetchMessages;
};

// The six texts of the row for one hit.
HitRowTexts MakeHitRowTexts(const CArticleRecord& record, const std::string& pmid);

// Appends the row for one hit at the end of `hits`.
void AddHitRow(IHitList& hits, const CArticleRecord& record, const std::string& pmid);
