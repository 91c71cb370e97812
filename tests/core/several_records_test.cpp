/*
 * Drives full conversion runs through ConversionRunFixture's fake E-utilities server, with a
 * scripted preview and a fake message box. The fixture members keep their state across calls to
 * Run, so one test can convert twice and see what the first run wrote. Suites cover a three-record
 * MEDLINE file under different preview answers, identifiers typed into the PMID field with the
 * requests they cause, and the question asked before appending an article already present. They
 * also cover CTargetArticles, which decides by whole-word match whether a target holds a PMID or
 * DOI.
 */
#include "core/ConversionRun.h"
#include "core/TargetArticles.h"

#include "import/ImportTools.h"
#include "import/SourceRecords.h"
#include "platform/BusyCursor.h"
#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConversionRunFixture.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/FixtureEntries.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using Answer = IRecordPreview::Answer;

// The box shown when nothing typed or read is found.
constexpr const char* kNoRecords = "Keine Datensätze gefunden, die den Suchkriterien entsprechen.";
// The question asked before appending an article the target already holds. The first question test
// below shows its default is No.
constexpr const char* kAlreadyThere =
    "Dieser Artikel steht bereits in der Zieldatei. Trotzdem anhängen?";

// Answers from a script (Confirmed once it runs out) and notes what it was shown.
class CScriptedPreview : public IRecordPreview {
public:
  // A single record is reviewed as position 1 of 1, and only Confirmed counts as yes.
  bool Confirm(CArticleRecord& record) override
  {
    return Review(record, 1, 1) == Answer::Confirmed;
  }
  Answer Review(CArticleRecord& record, std::size_t number, std::size_t count) override
  {
    // Position and title are logged before answering, so tests can see which previews opened even
    // when the answer stops the run.
    m_positions.emplace_back(number, count);
    m_titles.push_back(record.m_strTitle);
    if (m_answers.empty())
      return Answer::Confirmed;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }

  std::deque<Answer> m_answers;
  std::vector<std::pair<std::size_t, std::size_t>> m_positions;
  std::vector<std::string> m_titles;
};

class SeveralRecordsTest : public ConversionRunFixture {
protected:
  // The server holds summaries for three PMIDs and a DOI search that resolves to 11850928. t.sty
  // writes each record's title and URL.
  SeveralRecordsTest()
  {
    for (const char* id : {"11850928", "11482001", "22144687"})
      m_server.AddSummaryFile(id, std::string("esummary/by-id/") + id + ".xml");
    m_server.AddSearch("10.1000/found[doi]", CFakeEutilsServer::SearchAnswer({"11850928"}));
    WriteBytes(File("t.sty"), kTitleAndUrlTemplate);
  }

  // Copies the MEDLINE fixture into in.txt and returns settings that convert it with t.sty.
  CMainSettings Medline(const std::string& fixture)
  {
    WriteBytes(File("in.txt"), ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/" + fixture));
    return FromFile("in.txt", "t.sty");
  }
  CMainSettings Online(const std::string& typed) const
  {
    return ConversionRunFixture::Online(typed, "t.sty");
  }

  // m_messages serves both message slots of the services. A fresh CConversionRun is made per call,
  // but the preview, store and message log persist.
  RunOutcome Run(const CMainSettings& inputs)
  {
    CConversionServices services = Services(m_messages, m_messages, m_busy, m_store, m_preview);
    return CConversionRun().Run(inputs, m_schema, services);
  }

  // The texts of the boxes shown, in order.
  std::vector<std::string> Shown() const
  {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& request : m_messages.m_shown)
      texts.push_back(request.text);
    return texts;
  }

  CFakeMessageBox m_messages;
  CNoBusyCursor m_busy;
  CMemoryProfileStore m_store;
  CScriptedPreview m_preview;
};

// ---- A Medline file of several records ----

struct AnswersCase {
  std::string name;
  std::vector<Answer> answers;
  std::vector<std::size_t> written;  // the records that end up in the target
  std::size_t shown;                 // how many previews opened
  RunOutcome outcome;
};

class SeveralRecordsAnswersTest : public SeveralRecordsTest,
                                  public testing::WithParamInterface<AnswersCase> {};

TEST_P(SeveralRecordsAnswersTest, EachRecordHasItsPreviewAndOneNoteEnds)
{
  const AnswersCase& c = GetParam();
  // Answers left over after the script runs out default to Confirmed, which is why AllConfirmed
  // needs an empty list.
  m_preview.m_answers.assign(c.answers.begin(), c.answers.end());
  EXPECT_EQ(Run(Medline(kThreeRecords)), c.outcome);

  // Every preview reports count 3. The expected list is cut to c.shown, so CancelStopsTheRest
  // expects {1,3},{2,3} and no third preview.
  const std::vector<std::pair<std::size_t, std::size_t>> positions = {{1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(m_preview.m_positions,
            decltype(positions)(positions.begin(),
                                positions.begin() + static_cast<std::ptrdiff_t>(c.shown)));
  // EntriesOf renders only the listed record indices, in order. For example, {0, 2} leaves out the
  // skipped second record.
  EXPECT_EQ(ReadBytes(File("out.bib")), EntriesOf(kThreeRecords, c.written));
  // No note per entry: one at the end.
  EXPECT_EQ(Shown(),
            std::vector<std::string>{std::to_string(c.written.size()) +
                                     " von 3 Datensätzen wurden an \"out.bib\" angehängt."});
}

// NoneConfirmed still shows the closing note, reading "0 von 3", yet reports NotConfirmed. Stopped
// keeps what was already confirmed and reports Written.
INSTANTIATE_TEST_SUITE_P(
    Answers, SeveralRecordsAnswersTest,
    testing::Values(
        AnswersCase{"AllConfirmed", {}, {0, 1, 2}, 3, RunOutcome::Written},
        AnswersCase{
            "NoSkipsOne", {Answer::Confirmed, Answer::Skipped}, {0, 2}, 3, RunOutcome::Written},
        AnswersCase{"CancelStopsTheRest",
                    {Answer::Confirmed, Answer::Stopped},
                    {0},
                    2,
                    RunOutcome::Written},
        AnswersCase{"NoneConfirmed",
                    {Answer::Skipped, Answer::Skipped, Answer::Skipped},
                    {},
                    3,
                    RunOutcome::NotConfirmed}),
    CaseName<AnswersCase>);

// A single record gets a 1 of 1 preview and the one-record success message, not the count note.
TEST_F(SeveralRecordsTest, OneRecordRunsAsItAlwaysDid)
{
  EXPECT_EQ(Run(Medline(kOneRecord)), RunOutcome::Written);
  EXPECT_EQ(m_preview.m_positions, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}}));
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         "Der Datensatz wurde erfolgreich nach \"out.bib\" importiert!"});
  EXPECT_EQ(ReadBytes(File("out.bib")), EntriesOf(kOneRecord, {0}));
}

// ---- The PMID field: identifiers of every kind, as few requests as can be ----

struct IdentifierRunCase {
  std::string name;
  std::string typed;
  std::vector<std::string> requests;  // path's last part and key, in order
  std::size_t records;
  std::string unfound;  // the message on what found nothing, "" for none
};

class IdentifierRunTest : public SeveralRecordsTest,
                          public testing::WithParamInterface<IdentifierRunCase> {};

// Each request is logged by its path's last segment and its key. A single esummary call carries
// every PMID, joined with commas.
TEST_P(IdentifierRunTest, FetchesWithOneSummaryRequest)
{
  const IdentifierRunCase& c = GetParam();
  const RunOutcome outcome = Run(Online(c.typed));

  std::vector<std::string> requests;
  for (const CFakeEutilsServer::LoggedRequest& request : m_server.Requests())
    requests.push_back(request.path.substr(request.path.rfind('/') + 1) + " " + request.key);
  EXPECT_EQ(requests, c.requests);
  EXPECT_EQ(m_preview.m_positions.size(), c.records);
  // The message comes before the previews of the articles that were found.
  std::vector<std::string> shown = Shown();
  // With records found, the last box is the closing note. Dropping it leaves only the unfound
  // message, or nothing.
  if (c.records > 0 && !shown.empty())
    shown.pop_back();  // the closing note
  EXPECT_EQ(shown,
            c.unfound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.unfound});
  EXPECT_EQ(outcome, c.records == 0 ? RunOutcome::NoRecord : RunOutcome::Written);
  // What the user typed is kept for the next start, as typed.
  const std::pair<std::string, std::string> key{"Settings", "PubMedID"};
  // The stored value is the raw typed text, surrounding blanks included, as in PubMedLink.
  EXPECT_EQ(m_store.m_values[key], c.typed);
}

// The cases show the request order. DOIs are searched first, and their PMIDs lead the summary key,
// ahead of typed PMIDs, as in DoiLinkAndPmid and NoneOfSeveral. The unfound message still lists
// identifiers in the order typed.
INSTANTIATE_TEST_SUITE_P(
    Typed, IdentifierRunTest,
    testing::Values(
        IdentifierRunCase{"PmidPrefix", "PMID: 11850928", {"esummary.fcgi 11850928"}, 1, ""},
        IdentifierRunCase{
            "TwoPmids", "11482001, 22144687", {"esummary.fcgi 11482001,22144687"}, 2, ""},
        IdentifierRunCase{"PubMedLink",
                          " https://pubmed.ncbi.nlm.nih.gov/11850928/ ",
                          {"esummary.fcgi 11850928"},
                          1,
                          ""},
        IdentifierRunCase{"Doi",
                          "10.1000/found",
                          {"esearch.fcgi 10.1000/found[doi]", "esummary.fcgi 11850928"},
                          1,
                          ""},
        IdentifierRunCase{"DoiLinkAndPmid",
                          "https://doi.org/10.1000/found;11482001",
                          {"esearch.fcgi 10.1000/found[doi]", "esummary.fcgi 11850928,11482001"},
                          2,
                          ""},
        IdentifierRunCase{
            "DoiNotFound", "10.1000/missing", {"esearch.fcgi 10.1000/missing[doi]"}, 0, kNoRecords},
        IdentifierRunCase{"UnknownPmid", "999", {"esummary.fcgi 999"}, 0, kNoRecords},
        // Among several, what finds nothing is named and the rest goes on.
        IdentifierRunCase{"UnknownPmidAmongOthers",
                          "11482001 999 22144687",
                          {"esummary.fcgi 11482001,999,22144687"},
                          2,
                          "Keine Datensätze gefunden für \"999\"."},
        IdentifierRunCase{"UnfoundDoiAmongOthers",
                          "10.1000/missing, PMID: 11850928",
                          {"esearch.fcgi 10.1000/missing[doi]", "esummary.fcgi 11850928"},
                          1,
                          "Keine Datensätze gefunden für \"10.1000/missing\"."},
        IdentifierRunCase{"NoneOfSeveral",
                          "999; 10.1000/missing",
                          {"esearch.fcgi 10.1000/missing[doi]", "esummary.fcgi 999"},
                          0,
                          "Keine Datensätze gefunden für \"999\", \"10.1000/missing\"."}),
    CaseName<IdentifierRunCase>);

// ---- The article is already in the target ----

TEST_F(SeveralRecordsTest, SecondConversionOfAnArticleAsksFirst)
{
  // The first run writes the entry and shows only its success note.
  ASSERT_EQ(Run(Medline(kOneRecord)), RunOutcome::Written);
  ASSERT_EQ(m_messages.m_shown.size(), 1U) << "no question on the first conversion";
  const std::string once = ReadBytes(File("out.bib"));

  // No, the default: skipped before its preview.
  EXPECT_EQ(Run(Medline(kOneRecord)), RunOutcome::NotConfirmed);
  // The second box is the question. The run stops there with no new preview and leaves the file as
  // it was.
  ASSERT_EQ(m_messages.m_shown.size(), 2U);
  const MessageBoxRequest& question = m_messages.m_shown[1];
  EXPECT_EQ(question.text, kAlreadyThere);
  EXPECT_EQ(question.buttons, MsgButtons::YesNo);
  EXPECT_EQ(question.defaultResult, IDNO);
  EXPECT_EQ(m_preview.m_positions.size(), 1U);
  EXPECT_EQ(ReadBytes(File("out.bib")), once);

  // A scripted Yes lets the same record through its preview and appends it a second time.
  m_messages.ScriptAnswer(IDYES);
  EXPECT_EQ(Run(Medline(kOneRecord)), RunOutcome::Written);
  EXPECT_EQ(m_preview.m_positions.size(), 2U);
  EXPECT_EQ(ReadBytes(File("out.bib")), once + once);
}

TEST_F(SeveralRecordsTest, RecordAppendedEarlierInTheRunCountsAsThere)
{
  // The same export twice in one file: the second copy of each record is asked about.
  const std::string text =
      ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/" + std::string(kThreeRecords));
  WriteBytes(File("in.txt"), text + "\n\n" + text);
  // Both copies are read in one run. Each second copy meets the question, which is answered with
  // its default No. So three previews open, three questions are asked, and each record is written
  // once.
  EXPECT_EQ(Run({File("out.bib"), File("in.txt"), File("t.sty"), "", 1}), RunOutcome::Written);
  EXPECT_EQ(m_preview.m_positions.size(), 3U);
  std::size_t questions = 0;
  for (const std::string& shown : Shown())
    questions += shown == kAlreadyThere ? 1U : 0U;
  EXPECT_EQ(questions, 3U);
  EXPECT_EQ(ReadBytes(File("out.bib")), EntriesOf(kThreeRecords, {0, 1, 2}));
}

struct WordCase {
  std::string name;
  std::string target;
  std::string pmid;
  std::string doi;
  bool holds;
};

class TargetArticlesTest : public testing::TestWithParam<WordCase> {};

// Holds is true when either the PMID or the DOI occurs as a whole word; an empty identifier is not
// looked for.
TEST_P(TargetArticlesTest, FindsWholeWordsOnly)
{
  const WordCase& c = GetParam();
  EXPECT_EQ(CTargetArticles(c.target).Holds(c.pmid, c.doi), c.holds);
}

// PmidLaterAsWord and DoiAfterPartialMatches show that the search continues past a match inside a
// longer word. A trailing '.', '}' or end of text ends the word, while a following letter or digit
// does not. DOIs match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Words, TargetArticlesTest,
    testing::Values(
        WordCase{"PmidInBraces", "pmid = {123456},", "123456", "", true},
        WordCase{"PmidAtBothEnds", "123456", "123456", "", true},
        WordCase{"PmidInsideLongerNumber", "pmid = {1234567} {0123456}", "123456", "", false},
        WordCase{"PmidLaterAsWord", "x1234567 pmid:123456", "123456", "", true},
        WordCase{"DoiInLink", "url = {http://dx.doi.org/10.1/ab}", "", "10.1/ab", true},
        WordCase{"DoiPrefixOfLongerDoi", "doi = {10.1/abc}", "", "10.1/ab", false},
        // DOIs do not tell case apart; PMIDs are numbers.
        WordCase{"DoiInOtherCase", "url = {http://dx.doi.org/10.1056/nejmoa2034577}", "",
                 "10.1056/NEJMoa2034577", true},
        WordCase{"DoiInOtherCaseInsideLonger", "doi = {10.1/ABC}", "", "10.1/ab", false},
        WordCase{"DoiAfterPartialMatches", "10.1/A 10.1/aX 10.1/ab.", "", "10.1/AB", true},
        WordCase{"TextEndsInsideTheDoi", "url = {10.1/A", "", "10.1/ab", false},
        WordCase{"EitherIsEnough", "doi = {10.1/ab}", "999", "10.1/ab", true},
        WordCase{"NothingToLookFor", "anything", "", "", false},
        WordCase{"EmptyTarget", "", "123456", "10.1/ab", false}),
    CaseName<WordCase>);

}  // namespace
