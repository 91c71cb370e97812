/*
 * Runs one search in three steps: it collects the identifiers of the search answer, fetches their
 * summaries in batches of distinct identifiers, and gives each identifier a row built from its
 * parsed summary. An empty identifier list shows the "nothing found" message. A failed fetch ends
 * the run before any row is listed, because rows are only added once every summary request has
 * succeeded.
 */
#include "search/SearchRun.h"

#include "import/DocSumSplitter.h"
#include "record/ArticleRecord.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <set>
#include <utility>

CSearchRun::CSearchRun(CImportSchema schema, IHttpClient& http, IBusyCursor& busy,
                       IMessageBox& dialogMessages, IMessageBox& fetchMessages)
    : m_schema(std::move(schema)), m_http(http), m_busy(busy), m_dialogMessages(dialogMessages),
      m_fetchMessages(fetchMessages)
{
}

void CSearchRun::Run(const std::string& term, IHitList& hits) const
{
  hits.DeleteAllItems();

  // A failed fetch has said so; "nothing found" would contradict it.
  std::string document;
  if (!m_importTools.FetchUrlText(document, m_schema.m_strCommandSearch, term, m_http,
                                  m_fetchMessages))
    return;
  const std::string identifiers = m_importTools.CollectBetween(document, "<Id>", "</Id>", ",");
  if (identifiers.empty()) {
    ShowError(m_dialogMessages, LoadResString(IDS_NO_RECORDS_FOUND));
    return;
  }

  // The wait cursor lasts to the end of the scope, so it covers the summary requests and the
  // listing of the rows.
  const CWaitCursor wait(m_busy);
  const std::vector<std::string> pmids = SplitIdentifiers(identifiers);
  std::map<std::string, std::string> summaries;
  if (!FetchSummaries(pmids, summaries))
    return;
  CArticleRecord record;
  for (const std::string& pmid : pmids) {
    // An identifier the answer holds no record for still gets its row.
    const auto found = summaries.find(pmid);
    m_importTools.ParseSummary(found != summaries.end() ? found->second : std::string(), record,
                               m_schema, " and ");
    AddHitRow(hits, record, pmid);
  }
}

std::vector<std::string> CSearchRun::SplitIdentifiers(const std::string& identifiers)
{
  std::vector<std::string> pmids;
  std::size_t pos = 0;
  // The loop runs up to pos == size so that the last piece is taken. For example, "1,,2," gives
  // {"1","2"}, because the empty pieces between and after commas are skipped.
  while (pos <= identifiers.size()) {
    const std::size_t comma = std::min(identifiers.find(',', pos), identifiers.size());
    if (comma > pos)
      pmids.push_back(identifiers.substr(pos, comma - pos));
    pos = comma + 1;
  }
  return pmids;
}

bool CSearchRun::FetchSummaries(const std::vector<std::string>& pmids,
                                std::map<std::string, std::string>& summaries) const
{
  // Each identifier is asked for once, however often the search answer names it.
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (const std::string& pmid : pmids)
    if (seen.insert(pmid).second)
      distinct.push_back(pmid);

  // Distinct identifiers go out in batches of kMaxIdsPerRequest: 450 of them give requests of 200,
  // 200 and 50, each batch joined with commas.
  for (std::size_t first = 0; first < distinct.size(); first += kMaxIdsPerRequest) {
    const std::size_t last = std::min(distinct.size(), first + kMaxIdsPerRequest);
    std::string joined;
    for (std::size_t i = first; i < last; ++i)
      joined += (i == first ? "" : ",") + distinct[i];
    std::string answer;
    if (!m_importTools.FetchUrlText(answer, m_schema.m_strCommand, joined, m_http, m_fetchMessages))
      return false;
    // emplace keeps the first document when the answers name an identifier more than once.
    for (DocSumPiece& piece : SplitDocSums(answer))
      summaries.emplace(piece.id, std::move(piece.document));
  }
  return true;
}

HitRowTexts MakeHitRowTexts(const CArticleRecord& record, const std::string& pmid)
{
  // An empty volume or issue drops out along with its space or brackets: volume 12, no issue and
  // pages 3-9 give "12 3-9".
  std::string volumeIssuePages;
  if (!record.m_strVolume.empty())
    volumeIssuePages += record.m_strVolume + " ";
  if (!record.m_strIssue.empty())
    volumeIssuePages += "(" + record.m_strIssue + ") ";
  volumeIssuePages += record.m_strPages;
  return {pmid,
          record.m_strAuthors,
          record.m_strTitle,
          record.m_strYear,
          record.m_strJournal,
          volumeIssuePages};
}

void AddHitRow(IHitList& hits, const CArticleRecord& record, const std::string& pmid)
{
  // Inserting at the current count appends the row, which keeps the order of the identifiers.
  hits.InsertItem(hits.GetItemCount(), MakeHitRowTexts(record, pmid));
}
