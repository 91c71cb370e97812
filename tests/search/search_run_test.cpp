#include "search/SearchRun.h"

#include "record/ArticleRecord.h"
#include "platform/BusyCursor.h"
#include "platform/CurlHttpClient.h"
#include "platform/MessageBox.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fault = CFakeEutilsServer::Fault;
using Events = std::vector<std::string>;

constexpr const char* kTerm = "Smith+J[author]";
// The expected error messages are logged as title and text joined by '|', the form
// CLoggingMessageBox writes.
constexpr const char* kConnectionFailed = "Fehler|Verbindung zum PubMed-Server fehlgeschlagen.";
constexpr const char* kNothingFound =
    "Fehler|Keine Datensätze gefunden, die den Suchkriterien entsprechen.";

// Everything the run shows, in one log, so the order of rows, cursor steps
// and messages is asserted as a whole.
class CLoggingHitList : public IHitList {
public:
  explicit CLoggingHitList(Events& log) : m_log(log) {}
  void DeleteAllItems() override
  {
    m_rows.clear();
    m_log.push_back("clear");
    // When m_requestCount is set, the server's request count is recorded at the moment of
    // clearing. A test can then show the list was emptied before any new request went out.
    if (m_requestCount)
      m_requestsAtClear = m_requestCount();
  }
  int GetItemCount() const override { return static_cast<int>(m_rows.size()); }
  void InsertItem(int index, const HitRowTexts& texts) override
  {
    // Rows may only be appended; an insert at any other index fails the test.
    EXPECT_EQ(index, GetItemCount()) << "rows are appended";
    m_rows.push_back(texts);
    std::string row = "row";
    for (const std::string& text : texts)
      row += "|" + text;
    m_log.push_back(row);
  }
  std::vector<HitRowTexts> m_rows;
  std::function<std::size_t()> m_requestCount;  // the server's, when set
  std::size_t m_requestsAtClear = 0;

private:
  Events& m_log;
};

class CLoggingBusyCursor : public IBusyCursor {
public:
  explicit CLoggingBusyCursor(Events& log) : m_log(log) {}
  void Begin() override { m_log.push_back("begin"); }
  void End() override { m_log.push_back("end"); }

private:
  Events& m_log;
};

class CLoggingMessageBox : public IMessageBox {
public:
  CLoggingMessageBox(Events& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  int Show(const MessageBoxRequest& request) override
  {
    // Every message in these runs is expected to be an error with only an OK button. The box
    // always answers IDOK and logs its own name before title and text.
    EXPECT_EQ(request.icon, MsgIcon::Error);
    EXPECT_EQ(request.buttons, MsgButtons::Ok);
    m_log.push_back(m_name + ": " + request.title + "|" + request.text);
    return IDOK;
  }

private:
  Events& m_log;
  std::string m_name;
};

// A one-record ESummary document whose fields are made from the PMID.
std::string SummaryFor(const std::string& pmid)
{
  return "<eSummaryResult><DocSum><Id>" + pmid +
         "</Id>\n"
         "<Item Name=\"PubDate\" Type=\"Date\">2002 Aug</Item>\n"
         "<Item Name=\"Source\" Type=\"String\">J " +
         pmid +
         "</Item>\n"
         "<Item Name=\"Author\" Type=\"String\">Smith J</Item>\n"
         "<Item Name=\"Author\" Type=\"String\">Doe " +
         pmid +
         "</Item>\n"
         "<Item Name=\"Title\" Type=\"String\">Title " +
         pmid +
         ".</Item>\n"
         "<Item Name=\"Volume\" Type=\"String\">277</Item>\n"
         "<Item Name=\"Issue\" Type=\"String\">5</Item>\n"
         "<Item Name=\"Pages\" Type=\"String\">100-9</Item>\n"
         "</DocSum></eSummaryResult>\n";
}

std::string RowFor(const std::string& pmid)
{
  // This must match what the run builds from SummaryFor's document. The authors are joined with "
  // and ", the year is cut from "2002 Aug" to "2002", and the last column reads volume, issue in
  // parentheses, then pages.
  return "row|" + pmid + "|Smith J and Doe " + pmid + "|Title " + pmid + "|2002|J " + pmid +
         "|277 (5) 100-9";
}

// The summary step: the rows for `pmids` while the wait cursor shows.
Events Rows(const std::vector<std::string>& pmids)
{
  Events events{"begin"};
  for (const std::string& pmid : pmids)
    events.push_back(RowFor(pmid));
  events.push_back("end");
  return events;
}

Events Join(std::initializer_list<Events> parts)
{
  Events all;
  for (const Events& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

CCurlHttpClient::Options QuickOptions()
{
  CCurlHttpClient::Options options;
  // Short timeouts, no pause between requests, a 1 MiB body cap (1u << 20 = 1048576) and a 50 ms
  // default retry wait keep failing cases quick against the local server.
  options.connectTimeoutSeconds = 5;
  options.stallTimeoutSeconds = 5;
  options.minIntervalMilliseconds = 0;
  options.maxBodyBytes = 1u << 20;
  options.defaultRetryWaitMilliseconds = 50;
  return options;
}

class SearchRunFixture {
public:
  SearchRunFixture()
      : m_http(QuickOptions()), m_hits(m_log), m_busy(m_log), m_dialogBox(m_log, "dialog"),
        m_fetchBox(m_log, "fetch")
  {
    // InitNetworkLayer is called before the run is built. Only the two command templates are
    // pointed at the fake server; every other schema field keeps its default.
    InitNetworkLayer();
    CImportSchema schema;
    schema.SetDefaults();
    schema.m_strCommand = m_server.SummaryTemplate();
    schema.m_strCommandSearch = m_server.SearchTemplate();
    // The two boxes are named so the log shows which one carried each message. In these cases
    // "nothing found" arrives through the dialog box and fetch failures through the fetch box.
    m_run = std::make_unique<CSearchRun>(schema, m_http, m_busy, m_dialogBox, m_fetchBox);
  }

  // The id parameters of the ESummary requests, in the order they arrived.
  std::vector<std::string> SummaryRequests() const
  {
    std::vector<std::string> ids;
    for (const auto& request : m_server.Requests())
      if (request.path == "/entrez/eutils/esummary.fcgi")
        ids.push_back(request.key);
    return ids;
  }

  CFakeEutilsServer m_server;
  CCurlHttpClient m_http;
  Events m_log;
  CLoggingHitList m_hits;
  CLoggingBusyCursor m_busy;
  CLoggingMessageBox m_dialogBox;
  CLoggingMessageBox m_fetchBox;
  std::unique_ptr<CSearchRun> m_run;
};

struct RunCase {
  const char* name;
  std::string searchBody;  // served for kTerm
  Fault searchFault;
  std::vector<std::string> failingSummaries;  // refused per PMID
  // The whole expected log, compared in order.
  Events events;
  // The comma-joined id lists the summary requests are expected to carry, in order.
  std::vector<std::string> summaryRequests;
};

const std::string kFetchFailed = std::string("fetch: ") + kConnectionFailed;

// In these cases a failed summary request yields one message between begin and end and no row at
// all. Empty ids are left out of both the request and the rows. A repeated id is asked for once
// but still gets a row at each of its positions. An id with no record still gets a row with five
// empty fields. With only empty ids, the cursor shows and hides without any summary request. With
// no ids at all, the dialog box reports nothing found and no cursor appears.
const RunCase kRunCases[] = {
    {"RowsInTheOrderOfTheAnswerFromOneRequest",
     CFakeEutilsServer::SearchAnswer({"30", "10", "20"}),
     Fault::None,
     {},
     Join({{"clear"}, Rows({"30", "10", "20"})}),
     {"30,10,20"}},
    {"FailedSummaryRequestGivesOneMessageAndNoRow",
     CFakeEutilsServer::SearchAnswer({"1", "2", "3"}),
     Fault::None,
     {"2"},
     {"clear", "begin", kFetchFailed, "end"},
     {"1,2,3"}},
    {"EmptyIdIsNotAskedForAndGetsNoRow",
     CFakeEutilsServer::SearchAnswer({"1", "", "2"}),
     Fault::None,
     {},
     Join({{"clear"}, Rows({"1", "2"})}),
     {"1,2"}},
    {"IdenticalIdsAskedOnceGiveIdenticalRows",
     CFakeEutilsServer::SearchAnswer({"7", "3", "7"}),
     Fault::None,
     {},
     Join({{"clear"}, Rows({"7", "3", "7"})}),
     {"7,3"}},
    {"IdWithoutRecordGetsARowWithEmptyFields",
     CFakeEutilsServer::SearchAnswer({"1", "99", "2"}),
     Fault::None,
     {},
     {"clear", "begin", RowFor("1"), "row|99|||||", RowFor("2"), "end"},
     {"1,99,2"}},
    {"OnlyEmptyIdsAskNothing",
     CFakeEutilsServer::SearchAnswer({"", ""}),
     Fault::None,
     {},
     {"clear", "begin", "end"},
     {}},
    {"NoIdAtAll",
     "<eSearchResult><Count>0</Count><IdList/></eSearchResult>",
     Fault::None,
     {},
     {"clear", std::string("dialog: ") + kNothingFound},
     {}},
    {"SearchFetchFails",
     CFakeEutilsServer::SearchAnswer({"1"}),
     Fault::Refuse,
     {},
     {"clear", kFetchFailed},
     {}},
    {"SearchAnswerEmpty",
     CFakeEutilsServer::SearchAnswer({"1"}),
     Fault::EmptyBody,
     {},
     {"clear", kFetchFailed},
     {}},
};

class SearchRunTest : public testing::TestWithParam<RunCase>, public SearchRunFixture {};

TEST_P(SearchRunTest, ListsTheHitsOfOneAnswer)
{
  const RunCase& c = GetParam();
  m_server.AddSearch(kTerm, c.searchBody);
  if (c.searchFault != Fault::None)
    m_server.SetFault(kTerm, c.searchFault);
  // Every id any case uses gets a summary, so only the faults set below make a summary request
  // fail.
  for (const char* id : {"1", "2", "3", "7", "10", "20", "30"})
    m_server.AddSummary(id, SummaryFor(id));
  for (const std::string& id : c.failingSummaries)
    m_server.SetFault(id, Fault::Refuse);

  m_run->Run(kTerm, m_hits);

  EXPECT_EQ(m_log, c.events);
  EXPECT_EQ(SummaryRequests(), c.summaryRequests);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchRunTest, testing::ValuesIn(kRunCases), CaseName<RunCase>);

class SearchRunSequenceTest : public testing::Test, public SearchRunFixture {};

// A summary answer with an error status lists nothing, even when its body
// holds the records; a service that is busy twice is asked a third time.
TEST_F(SearchRunSequenceTest, ErrorStatusOfTheSummaryAnswerListsNothing)
{
  m_server.AddSearch(kTerm, CFakeEutilsServer::SearchAnswer({"1", "2"}));
  for (const char* id : {"1", "2"})
    m_server.AddSummary(id, SummaryFor(id));
  // Here the fault is keyed by the joined id list, the key the summary request arrives under. The
  // message then gains a second line with the HTTP status.
  m_server.SetFault("1,2", Fault::Unavailable);

  m_run->Run(kTerm, m_hits);

  EXPECT_EQ(m_log,
            (Events{"clear", "begin",
                    kFetchFailed + "\nDer Server antwortete mit dem HTTP-Status 503.", "end"}));
  EXPECT_EQ(SummaryRequests(), (std::vector<std::string>{"1,2", "1,2", "1,2"}));
}

// The twenty records of one real answer give the rows that each record's own
// document gives.
TEST_F(SearchRunSequenceTest, RealRecordsOfOneAnswerGiveTheirOwnRows)
{
  std::vector<std::string> pmids;
  // Nineteen consecutive PMIDs plus one more make twenty. Reversing them checks that rows follow
  // the answer's order rather than numeric order.
  for (int pmid = 25946286; pmid <= 25946304; ++pmid)
    pmids.push_back(std::to_string(pmid));
  pmids.push_back("25950269");
  std::reverse(pmids.begin(), pmids.end());
  CImportSchema schema;
  schema.SetDefaults();
  Events expected{"clear", "begin"};
  for (const std::string& pmid : pmids) {
    const std::string file = "esummary/by-id/" + pmid + ".xml";
    ASSERT_TRUE(m_server.AddSummaryFile(pmid, file));
    CArticleRecord record;
    // The expected row comes from parsing the same stored file with the default schema and " and "
    // as the joiner. The run is thus checked against the parser rather than against fixed texts.
    CImportTools().ParseSummary(ReadBytes(std::string(LEXORIA_TEST_DATA_DIR) + "/" + file), record,
                                schema, " and ");
    std::string row = "row";
    for (const std::string& text : MakeHitRowTexts(record, pmid))
      row += "|" + text;
    // A non-empty title guards against a file that parsed to nothing, which would make both sides
    // agree on empty rows.
    ASSERT_NE(record.m_strTitle, "") << pmid;
    expected.push_back(row);
  }
  expected.push_back("end");
  m_server.AddSearch(kTerm, CFakeEutilsServer::SearchAnswer(pmids));

  m_run->Run(kTerm, m_hits);

  EXPECT_EQ(m_log, expected);
  // All twenty ids fit into a single summary request.
  EXPECT_EQ(SummaryRequests().size(), 1u);
}

// A long list of identifiers goes to the service in parts; the rows keep
// the order of the search answer.
TEST_F(SearchRunSequenceTest, LongIdListIsAskedForInParts)
{
  std::vector<std::string> pmids;
  // With one id more than kMaxIdsPerRequest, the first request carries the maximum and the second
  // only the last id.
  for (std::size_t i = 0; i <= CSearchRun::kMaxIdsPerRequest; ++i)
    pmids.push_back(std::to_string(1000 + i));
  for (const std::string& pmid : pmids)
    m_server.AddSummary(pmid, SummaryFor(pmid));
  m_server.AddSearch(kTerm, CFakeEutilsServer::SearchAnswer(pmids));

  m_run->Run(kTerm, m_hits);

  EXPECT_EQ(m_log, Join({{"clear"}, Rows(pmids)}));
  const std::vector<std::string> requests = SummaryRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], pmids.back());
}

TEST_F(SearchRunSequenceTest, TermGoesIntoTheSearchUrlAsBuilt)
{
  m_server.AddSearch(kTerm, CFakeEutilsServer::SearchAnswer({}));
  m_run->Run("2002[pdat]+AND+M%C3%BCller+%26+Smith[author]", m_hits);

  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The term is inserted into the search template unchanged, so its own %C3 and %26 escapes are
  // neither decoded nor escaped again.
  EXPECT_EQ(requests[0].target, "/entrez/eutils/esearch.fcgi?db=pubmed&term="
                                "2002[pdat]+AND+M%C3%BCller+%26+Smith[author]");
}

TEST_F(SearchRunSequenceTest, SecondSearchClearsTheListBeforeAnyRequest)
{
  m_server.AddSearch("first", CFakeEutilsServer::SearchAnswer({"1", "2"}));
  m_server.AddSearch("second", CFakeEutilsServer::SearchAnswer({"3"}));
  for (const char* id : {"1", "2", "3"})
    m_server.AddSummary(id, SummaryFor(id));

  m_run->Run("first", m_hits);
  ASSERT_EQ(m_hits.m_rows.size(), 2u);
  const std::size_t requestsBefore = m_server.Requests().size();
  m_log.clear();
  m_hits.m_requestCount = [this] { return m_server.Requests().size(); };
  m_server.SetFault("second", Fault::Refuse);

  m_run->Run("second", m_hits);

  EXPECT_EQ(m_log, (Events{"clear", std::string("fetch: ") + kConnectionFailed}));
  EXPECT_TRUE(m_hits.m_rows.empty());
  // The count at clearing equals the count after the first run, so the list was emptied before the
  // second search went out. The one added request is the refused search, and no summary request
  // follows it.
  EXPECT_EQ(m_hits.m_requestsAtClear, requestsBefore);
  EXPECT_EQ(m_server.Requests().size(), requestsBefore + 1);
}

struct RowCase {
  const char* name;
  const char* volume;
  const char* issue;
  const char* pages;
  const char* lastColumn;
};

// The last column joins volume, issue in parentheses and pages. A volume or an issue without pages
// keeps a trailing space, and when all three are empty the column is empty.
const RowCase kRowCases[] = {
    {"VolumeIssuePages", "277", "5", "100-9", "277 (5) 100-9"},
    {"VolumeAlone", "277", "", "", "277 "},
    {"IssueAlone", "", "5", "", "(5) "},
    {"PagesAlone", "", "", "100-9", "100-9"},
    {"NothingAtAll", "", "", "", ""},
};

class HitRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(HitRowTest, ComposesTheSixColumns)
{
  CArticleRecord record;
  record.m_strAuthors = "Smith J and Doe A";
  record.m_strTitle = "A title";
  record.m_strYear = "2002";
  record.m_strJournal = "J Biol Chem";
  record.m_strVolume = GetParam().volume;
  record.m_strIssue = GetParam().issue;
  record.m_strPages = GetParam().pages;
  // The note is filled only to show it never reaches any of the six columns.
  record.m_strNote = "not shown";

  const HitRowTexts expected{"11850928", "Smith J and Doe A", "A title",
                             "2002",     "J Biol Chem",       GetParam().lastColumn};
  EXPECT_EQ(MakeHitRowTexts(record, "11850928"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitRowTest, testing::ValuesIn(kRowCases), CaseName<RowCase>);

}  // namespace

namespace {

struct RealAnswerCase {
  const char* name;
  const char* file;                // below tests/data
  std::vector<std::string> pmids;  // none: "nothing found"
};

// The error answer is expected to be treated like zero hits and end in the nothing-found dialog.
const RealAnswerCase kRealAnswers[] = {
    {"FiveIdsTabIndented",
     "esearch/biopython_esearch1_2002dtd.xml",
     {"16403221", "16377612", "14871861", "14630660", "12230038"}},
    {"OneIdWithoutXmlDeclaration",
     "esearch/totalimpactcore_esearch_aliases_from_doi.xml",
     {"19381256"}},
    {"ZeroHitsSelfClosedIdList", "esearch/biopython_esearch8_zero_hits_2025.xml", {}},
    {"ErrorAnswer", "esearch/eutilsjson_esearch.baderror.xml", {}},
};

class SearchRunRealAnswerTest : public testing::TestWithParam<RealAnswerCase>,
                                public SearchRunFixture {};

// The summary answer holds no record for any of the ids: each hit still gets
// its row, with empty fields.
TEST_P(SearchRunRealAnswerTest, ListsOneRowPerIdOrSaysNothingFound)
{
  // No summaries are added here, so the summary answer has no record for any id and each row
  // carries only its PMID.
  ASSERT_TRUE(m_server.AddSearchFile(kTerm, GetParam().file));

  m_run->Run(kTerm, m_hits);

  Events expected{"clear"};
  std::vector<std::string> requests;
  if (GetParam().pmids.empty()) {
    expected.push_back(std::string("dialog: ") + kNothingFound);
  } else {
    std::string joined;
    expected.push_back("begin");
    for (const std::string& pmid : GetParam().pmids) {
      expected.push_back("row|" + pmid + "|||||");
      // The ids are joined with commas into the single summary request the run is expected to
      // make; with no ids, no request is expected.
      joined += (joined.empty() ? "" : ",") + pmid;
    }
    expected.push_back("end");
    requests.push_back(joined);
  }
  EXPECT_EQ(m_log, expected);
  EXPECT_EQ(SummaryRequests(), requests);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchRunRealAnswerTest, testing::ValuesIn(kRealAnswers),
                         CaseName<RealAnswerCase>);

}  // namespace
