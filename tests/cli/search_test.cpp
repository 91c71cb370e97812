// lexoria-cli search: the hit printer, the arguments, and the program run
// against the fake service with its settings in a folder of the test's own.
#include "cli/Commands.h"
#include "cli/HitPrinter.h"
#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fault = CFakeEutilsServer::Fault;

// Expected on standard error when a request cannot be completed: the refused search, the refused
// summary and the error-page case all expect it, the last one followed by a status line.
const char kConnectionFailed[] = "Verbindung zum PubMed-Server fehlgeschlagen.\n";
// Written to standard error, with exit code 1 and empty standard output, both when a title search
// matches nothing and when search gets no criteria at all.
const char kNoRecords[] = "Keine Datens\xC3\xA4tze gefunden, die den Suchkriterien entsprechen.\n";
// The only term the fake service answers with two IDs; the esearch target must contain it
// verbatim, so `--author "Goldberg MJ" --year 1968` has to produce exactly this, with the year
// first and '+' between the words.
const char kTerm[] = "1968[pdat]+AND+Goldberg+MJ[author]";

struct FitCase {
  const char* name;
  std::string text;
  std::size_t width;
  std::string fitted;
};

// Worked examples: "Goldberg MJ" at width 8 keeps 7 bytes and adds a three-byte ellipsis, giving
// 10 bytes but 8 columns; a two-byte character counts as one column, so a 7-byte text fills 6
// columns exactly and is neither padded nor cut.
const FitCase kFitCases[] = {
    {"ShorterIsPadded", "Smith", 8, "Smith   "},
    {"ExactWidthStays", "12345678", 8, "12345678"},
    {"LongerIsCutWithEllipsis", "Goldberg MJ", 8, "Goldber\xE2\x80\xA6"},
    {"Utf8CountsOneColumnPerCharacter", "M\xC3\xA4rz W", 6, "M\xC3\xA4rz W"},
    {"Utf8NeverSplitWhenCut", "\xC3\xA4\xC3\xA4\xC3\xA4", 2, "\xC3\xA4\xE2\x80\xA6"},
    {"ControlCharactersBecomeBlanks", "a\tb\nc", 5, "a b c"},
    {"EmptyIsAllBlanks", "", 3, "   "},
};

class FitColumnTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitColumnTest, FitsTheText)
{
  EXPECT_EQ(FitColumn(GetParam().text, GetParam().width), GetParam().fitted);
}

// CaseName<FitCase> turns each case's name field into the suffix of its generated test name.
INSTANTIATE_TEST_SUITE_P(Cases, FitColumnTest, testing::ValuesIn(kFitCases), CaseName<FitCase>);

// In aligned mode the column widths are 10, 26, 42, 6 and 22, and the last column is not padded;
// "5683731" gets three blanks to reach 10. A row whose other fields are empty ends right after its
// PMID, with no trailing blanks.
TEST(HitPrinterTest, AlignedRowsFollowOneHeading)
{
  std::ostringstream out;
  CHitPrinter printer(out, false);
  printer.InsertItem(0, {"5683731", "Goldberg MJ and Davis LJ", "An assistive device for smoking",
                         "1968", "Paraplegia", "6 (2) 103-5"});
  printer.InsertItem(1, {"1", "", "", "", "", ""});

  EXPECT_EQ(out.str(),
            "PMID      Autor(en)                 Titel                                     Jahr  "
            "Journal               Vol (Issue) Seiten\n"
            "5683731   Goldberg MJ and Davis LJ  An assistive device for smoking           1968  "
            "Paraplegia            6 (2) 103-5\n"
            "1\n");
  // The count includes the nearly empty second row.
  EXPECT_EQ(printer.GetItemCount(), 2);
}

// Tab-separated mode escapes backslash, tab, CR and LF inside a field, keeps a trailing blank ("1
// "), and leaves an empty field as two adjacent tabs.
TEST(HitPrinterTest, TabSeparatedRowsEscapeTabsAndLineBreaks)
{
  std::ostringstream out;
  CHitPrinter printer(out, true);
  printer.InsertItem(0, {"7", "A\tB", "x\\y\r\n", "", "J", "1 "});

  EXPECT_EQ(out.str(), "7\tA\\tB\tx\\\\y\\r\\n\t\tJ\t1 \n");
}

using CliResult = CliProcessResult;

// The second line is indented by 26 blanks, the length of "Usage: lexoria-cli search ", so its
// options line up under the first line's.
const std::string kSynopsis =
    "Usage: lexoria-cli search [--author TEXT] [--title TEXT] [--journal TEXT] [--year TEXT]\n"
    "                          [--volume TEXT] [--issue TEXT] [--page TEXT] [--tsv]\n";

struct UsageCase {
  const char* name;
  CliArgs args;
  std::string reason;
};

// "--year" with nothing after it counts as a missing value even though a valid flag precedes it.
const UsageCase kUsageCases[] = {
    {"UnknownArgument", {"--authors", "Smith"}, "unknown argument '--authors'"},
    {"MissingValue", {"--tsv", "--year"}, "--year needs a value"},
};

class SearchUsageTest : public testing::TestWithParam<UsageCase> {};

// RunSearch is called in-process with string streams here, unlike the program tests below; a usage
// error returns 2, leaves standard output empty and ends with the synopsis and a hint.
TEST_P(SearchUsageTest, RefusesWithTheReasonAndTheSynopsis)
{
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliStreams io{in, out, err};

  CMemoryProfileStore store;
  EXPECT_EQ(RunSearch(GetParam().args, io, store), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "lexoria-cli search: " + GetParam().reason + "\n" + kSynopsis +
                           "Try 'lexoria-cli search --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchUsageTest, testing::ValuesIn(kUsageCases),
                         CaseName<UsageCase>);

TEST(SearchHelpTest, HelpStartsWithTheSynopsis)
{
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliStreams io{in, out, err};

  CMemoryProfileStore store;
  // "--help" is honoured even after other options and returns 0; rfind(kSynopsis, 0) == 0 checks
  // that the output starts with the synopsis.
  EXPECT_EQ(RunSearch({"--author", "x", "--help"}, io, store), 0);
  EXPECT_EQ(out.str().rfind(kSynopsis, 0), 0u) << out.str();
  EXPECT_EQ(err.str(), "");
}

// Runs the program with both stored templates pointing at the fake service.
class SearchProgramTest : public testing::Test {
protected:
  // Each setting is stored by a separate run of the program, so the later search runs only work if
  // settings persist in the test's folder between processes. The ASSERTs stop the test if storing
  // fails or a summary file is missing.
  void SetUp() override
  {
    ASSERT_EQ(Run({"settings", "--set", "Command", m_server.SummaryTemplate()}).exitCode, 0);
    ASSERT_EQ(Run({"settings", "--set", "CommandSearch", m_server.SearchTemplate()}).exitCode, 0);
    for (const char* pmid : {"5683731", "25946286"})
      ASSERT_TRUE(m_server.AddSummaryFile(pmid, std::string("esummary/by-id/") + pmid + ".xml"));
    // The answer lists 5683731 before 25946286; the tests expect rows and the esummary id list in
    // this order.
    m_server.AddSearch(kTerm, "<IdList><Id>5683731</Id><Id>25946286</Id></IdList>");
  }

  CliResult Run(const std::vector<std::string>& args)
  {
    // Every run gets the test's own temporary folder and its "config" file, so no settings leak
    // between tests.
    return RunCliProcess(args, m_dir.Path().string(), m_dir.File("config"));
  }

  CTempDir m_dir;
  CFakeEutilsServer m_server;
};

const std::string kGoldbergRow =
    "5683731\tGoldberg MJ and Davis LJ\tAn assistive device for smoking\t1968\tParaplegia\t"
    "6 (2) 103-5\n";
const std::string kMarlowRow =
    "25946286\tMarlow N\tThe elephant in the delivery room\t2015\tN Engl J Med\t372 (19) 1856-7\n";

TEST_F(SearchProgramTest, PrintsOneRowPerHitInTheOrderOfTheAnswer)
{
  const CliResult result = Run({"search", "--author", "Goldberg MJ", "--year", "1968", "--tsv"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, kGoldbergRow + kMarlowRow);
  // Exactly two requests: one esearch, then one esummary naming both IDs, comma-joined, in the
  // order of the search answer.
  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target,
            std::string("/entrez/eutils/esearch.fcgi?db=pubmed&term=") + kTerm + "&tool=lexoria");
  EXPECT_EQ(requests[1].target,
            "/entrez/eutils/esummary.fcgi?db=pubmed&id=5683731,25946286&retmode=xml&tool=lexoria");
}

// The stored e-mail address and API key go with every request; the key is
// shown nowhere, not even when the requests fail.
TEST_F(SearchProgramTest, RequestsCarryTheStoredIdentityAndHideTheKey)
{
  const std::string key = "0123456789abcdef0123456789abcdef0123";
  ASSERT_EQ(Run({"settings", "--set", "Email", "lab@example.org"}).exitCode, 0);
  ASSERT_EQ(Run({"settings", "--set", "ApiKey", key}).exitCode, 0);

  const CliResult found = Run({"search", "--author", "Goldberg MJ", "--year", "1968", "--tsv"});
  EXPECT_EQ(found.out, kGoldbergRow + kMarlowRow);
  const std::string identity = "&tool=lexoria&email=lab@example.org&api_key=" + key;
  // The identity must be the very end of every request target, after the tool name.
  for (const auto& request : m_server.Requests())
    EXPECT_EQ(request.target.substr(request.target.size() - identity.size()), identity);

  // Making the search fail checks that the key stays out of error output too; the settings listing
  // then shows the e-mail but only a placeholder for the key.
  m_server.SetFault(Fault::NotFoundPage);
  const CliResult failed = Run({"search", "--author", "Goldberg MJ", "--year", "1968"});
  const CliResult listed = Run({"settings"});
  EXPECT_EQ(failed.exitCode, 1);
  for (const CliResult* result : {&found, &failed, &listed})
    EXPECT_EQ((result->out + result->err).find(key), std::string::npos)
        << result->out << result->err;
  EXPECT_NE(listed.out.find("\nSettings/Email\tlab@example.org\n"
                            "Settings/ApiKey\t(set, not shown)\n"),
            std::string::npos)
      << listed.out;
}

TEST_F(SearchProgramTest, AlignedOutputForTheTerminal)
{
  const CliResult result = Run({"search", "--author", "Goldberg MJ", "--year", "1968"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "PMID      Autor(en)                 Titel                                     Jahr  "
            "Journal               Vol (Issue) Seiten\n"
            "5683731   Goldberg MJ and Davis LJ  An assistive device for smoking           1968  "
            "Paraplegia            6 (2) 103-5\n"
            "25946286  Marlow N                  The elephant in the delivery room         2015  "
            "N Engl J Med          372 (19) 1856-7\n");
}

struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  Fault searchFault;
  const char* failingPmid;  // refused, or empty; "404": an error page for the summaries
  int exitCode;
  std::string out;
  std::string err;
};

// Every failure leaves standard output empty and exits with 1; only the error-page case adds the
// HTTP status after the common message.
const FailureCase kFailureCases[] = {
    {"NothingFound",
     {"search", "--title", "no such words", "--tsv"},
     Fault::None,
     "",
     1,
     "",
     kNoRecords},
    {"NoCriteriaAtAll", {"search"}, Fault::None, "", 1, "", kNoRecords},
    {"SearchUnreachable",
     {"search", "--author", "Goldberg MJ", "--year", "1968"},
     Fault::Refuse,
     "",
     1,
     "",
     kConnectionFailed},
    {"SummaryRequestFails",
     {"search", "--author", "Goldberg MJ", "--year", "1968", "--tsv"},
     Fault::None,
     "5683731",
     1,
     "",
     kConnectionFailed},
    {"SummaryAnswerIsAnErrorPage",
     {"search", "--author", "Goldberg MJ", "--year", "1968", "--tsv"},
     Fault::None,
     "404",
     1,
     "",
     std::string(kConnectionFailed) + "Der Server antwortete mit dem HTTP-Status 404.\n"},
};

class SearchProgramFailureTest : public SearchProgramTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(SearchProgramFailureTest, ReportsOnStandardErrorAndExits)
{
  const FailureCase& c = GetParam();
  // The search fault is keyed by the term, so it hits the esearch request only.
  if (c.searchFault != Fault::None)
    m_server.SetFault(kTerm, c.searchFault);
  // The "404" marker gives the second ID an error page; any other non-empty value makes the
  // service refuse that PMID.
  if (std::string(c.failingPmid) == "404")
    m_server.SetFault("25946286", Fault::NotFoundPage);
  else if (*c.failingPmid != '\0')
    m_server.SetFault(c.failingPmid, Fault::Refuse);

  const CliResult result = Run(c.args);

  EXPECT_EQ(result.exitCode, c.exitCode);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchProgramFailureTest, testing::ValuesIn(kFailureCases),
                         CaseName<FailureCase>);

}  // namespace
