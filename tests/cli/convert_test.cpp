/*
 * Tests the convert command, mostly in-process through RunConvert with string streams and a
 * Qt-backed profile store, and partly through the built program. The ConvertTest fixture points
 * QSettings at a config folder inside the test's temporary folder. There it stores the fake
 * E-utilities server's summary URL template under Schema/Command, so a PMID fetch reaches the
 * fake. Output of the shipped templates is checked by rebuilding the expected entry from the
 * template's block and the record the command prints to stderr as label, tab and escaped value.
 * The other groups cover usage errors, answers to the save question, per-record questions,
 * re-appending an article already present, failure messages, untouched stored inputs, equivalence
 * with shell redirection, and repair of an interrupted append.
 */
#include "cli/Commands.h"
#include "core/FieldEscaping.h"
#include "platform/ProgramPaths.h"
#include "platform/QtProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/InterruptedAppend.h"
#include "tests/support/ReadAllRecords.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPmid = "11850928";
const std::string kMedlineFile =
    LEXORIA_TEST_DATA_DIR "/medline/zotero_MEDLINEnbib_case4_pmid25744111.txt";
const std::string kTemplates = LEXORIA_SOURCE_DIR "/templates/";

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Returns the text between the first start and the end that follows it. An absent start gives "".
// An absent end makes find return npos, and substr then clamps to the rest of the text.
std::string Between(const std::string& text, const std::string& start, const std::string& end)
{
  const std::size_t from = text.find(start);
  if (from == std::string::npos)
    return "";
  const std::size_t begin = from + start.size();
  return text.substr(begin, text.find(end, begin) - begin);
}

// Reverses the backslash escapes of the printed record: \n, \t and \r become control characters,
// and any other escaped character stands for itself, e.g. "\\" gives one backslash. A backslash at
// the very end is kept as is.
std::string Unescape(const std::string& value)
{
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

// The record as printed to stderr: label to value.
std::map<std::string, std::string> PrintedRecord(const std::string& err)
{
  std::map<std::string, std::string> fields;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos)
      fields[line.substr(0, tab)] = Unescape(line.substr(tab + 1));
  }
  return fields;
}

// The template file's block with every placeholder replaced by the field
// printed under its label.
std::string ExpectedEntry(const std::string& templateText,
                          const std::map<std::string, std::string>& fields)
{
  static const std::pair<const char*, const char*> kPlaceholders[] = {
      {"###AU###", "Authors"}, {"###KEY###", "Cite Key"}, {"###IP###", "Issue"},
      {"###TA###", "Journal"}, {"###LA###", "Language"},  {"###NOTE###", "Note"},
      {"###PG###", "Pages"},   {"###TI###", "Title"},     {"###URL###", "URL"},
      {"###VI###", "Volume"},  {"###DP###", "Year"},
  };
  std::string entry = Between(templateText, "<BeginTemplate>", "<EndTemplate>");
  for (const auto& [placeholder, label] : kPlaceholders) {
    std::size_t at = entry.find(placeholder);
    std::size_t length = std::string(placeholder).size();
    std::string value = fields.at(label);
    if (at == std::string::npos) {
      // With a format (###TI|html###): the value escaped for it.
      at = entry.find(std::string(placeholder).substr(0, length - 3) + "|");
      if (at == std::string::npos)
        continue;
      const std::size_t bar = entry.find('|', at);
      // length runs from the opening "###" through the closing one. For "###TI|html###" at 0, bar
      // is 5 and the closing "###" starts at 10, so length is 13.
      length = entry.find("###", bar) + 3 - at;
      // The format name lies between the bar and the closing "###": substr(6, 0 + 13 - 3 - 5 - 1 =
      // 4) gives "html".
      const auto format = ParseFieldFormat(entry.substr(bar + 1, at + length - 3 - bar - 1));
      value = EscapeField(value, format.value());
    }
    entry.replace(at, length, value);
  }
  return entry;
}

// terminal tells the command whether it may ask questions on input. The default false makes it
// refuse to save without --yes. Each run gets a fresh store, which reads the settings path set in
// SetUp.
CliResult Convert(const CliArgs& args, const std::string& input = "", bool terminal = false)
{
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliStreams io{in, out, err, terminal};
  CliResult result;
  CQtProfileStore store;
  result.exitCode = RunConvert(args, io, store);
  result.out = out.str();
  result.err = err.str();
  return result;
}

class ConvertTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The stored schema lives in this test's folder and points at the fake service.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(File("config")));
    CQtProfileStore store;
    store.WriteProfileString("Schema", "Command", m_server.SummaryTemplate());
    const std::string document =
        ReadBytes(LEXORIA_TEST_DATA_DIR "/esummary/biopython_esummary1_2004dtd.xml");
    // Only the first record is kept: the text through the end of the first "</DocSum>", which is 9
    // characters long, plus a closing root element.
    m_server.AddSummary(kPmid, document.substr(0, document.find("</DocSum>") + 9) +
                                   "\n</eSummaryResult>\n");
    // The PMID "404" is refused by the fake server, which gives the FetchFails case its connection
    // error.
    m_server.SetFault("404", CFakeEutilsServer::Fault::Refuse);
  }

  std::string File(const std::string& name) const { return m_dir.File(name); }

  CTempDir m_dir;
  CFakeEutilsServer m_server;
};

// ---- usage -----------------------------------------------------------------

const std::string kSynopsis =
    "Usage: lexoria-cli convert (--pmid PMID | --medline FILE) --template FILE.sty\n"
    "                           (--target FILE | --stdout) [--yes]\n";

struct UsageCase {
  std::string name;
  CliArgs args;
  std::string reason;
};

// Each problem is named in one line, ahead of the synopsis and the hint about --help.
const UsageCase kUsageCases[] = {
    {"Nothing", {}, "give one of --pmid, --medline"},
    {"TwoSources",
     {"--pmid", "1", "--medline", "m.txt", "--template", "t.sty", "--stdout"},
     "give only one of --pmid, --medline"},
    {"NoTemplate", {"--pmid", "1", "--stdout"}, "give --template"},
    {"NoTarget", {"--pmid", "1", "--template", "t.sty"}, "give one of --target, --stdout"},
    {"TwoTargets",
     {"--pmid", "1", "--template", "t.sty", "--target", "a", "--stdout"},
     "give only one of --target, --stdout"},
    {"ValueMissing", {"--pmid", "1", "--template"}, "--template needs a value"},
    {"UnknownArgument", {"--pmid", "1", "--force"}, "unknown argument '--force'"},
};

class ConvertUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(ConvertUsage, NamesTheProblemAndExitsWith2)
{
  // A usage error writes nothing to stdout and exits with 2.
  const CliResult result = Convert(GetParam().args);

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lexoria-cli convert: " + GetParam().reason + "\n" + kSynopsis +
                            "Try 'lexoria-cli convert --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(Arguments, ConvertUsage, testing::ValuesIn(kUsageCases),
                         CaseName<UsageCase>);

TEST(ConvertHelpTest, PrintsTheSynopsisToStdout)
{
  const CliResult result = Convert({"--help"});

  EXPECT_EQ(result.exitCode, 0);
  // Only the start of the help must be the synopsis; more text may follow it.
  EXPECT_EQ(result.out.substr(0, kSynopsis.size()), kSynopsis);
  EXPECT_EQ(result.err, "");
}

// ---- each shipped template on real documents -------------------------------

struct ShippedCase {
  std::string name;
  std::string templateFile;
  bool online;
};

// Each shipped template runs once with a fetched PMID and once with a MEDLINE file, which gives
// ten cases.
std::vector<ShippedCase> ShippedCases()
{
  std::vector<ShippedCase> cases;
  for (const char* name : {"bibtex", "csv", "html", "rtf", "text"}) {
    cases.push_back({std::string(name) + "Pmid", name + std::string(".sty"), true});
    cases.push_back({std::string(name) + "Medline", name + std::string(".sty"), false});
  }
  return cases;
}

class ConvertShipped : public ConvertTest, public testing::WithParamInterface<ShippedCase> {};

// The same record is rendered twice, once appended to a new target and once printed to stdout.
// Both must equal the entry rebuilt from the fields printed on stderr.
TEST_P(ConvertShipped, AppendsTheRenderedRecordAndPrintsTheSameBytes)
{
  const std::string templateFile = kTemplates + GetParam().templateFile;
  const std::string templateText = ReadBytes(templateFile);
  // The template's separator joins the authors, so the expected Authors value is built with it.
  const std::string separator = Between(templateText, "<BeginSeparator>", "<EndSeparator>");
  CliArgs source =
      GetParam().online ? CliArgs{"--pmid", kPmid} : CliArgs{"--medline", kMedlineFile};
  // --yes is needed because Convert runs without a terminal by default.
  source.insert(source.end(), {"--template", templateFile, "--yes"});
  CliArgs toFile = source;
  toFile.insert(toFile.end(), {"--target", File("out")});
  CliArgs toStdout = source;
  toStdout.push_back("--stdout");

  const CliResult appended = Convert(toFile);
  const CliResult printed = Convert(toStdout);

  ASSERT_EQ(appended.exitCode, 0) << appended.err;
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  const std::map<std::string, std::string> fields = PrintedRecord(printed.err);
  // The MEDLINE case does not pin Note or Title. Those values are still used through the record
  // printed on stderr.
  const std::map<std::string, std::string> known =
      GetParam().online
          ? std::map<std::string,
                     std::string>{{"Authors", "LoPresti, PJ" + separator + "Hambrick, Jr, GW"},
                                  {"Cite Key", "LoPresti1965"},
                                  {"Year", "1965"},
                                  {"Journal", "Arch Dermatol"},
                                  {"Volume", "92"},
                                  {"Issue", "2"},
                                  {"Pages", "188-91"},
                                  {"Note", kPmid},
                                  {"Title",
                                   "Zirconium granuloma following treatment of rhus dermatitis"}}
          : std::map<std::string, std::string>{
                {"Authors", "Fujiwara, T"}, {"Cite Key", "Fujiwara2015"},
                {"Year", "2015"},           {"Journal", "Public Health"},
                {"Volume", "129"},          {"Issue", "5"},
                {"Pages", "475-82"}};
  for (const auto& [label, value] : known)
    EXPECT_EQ(fields.at(label), value) << label;
  EXPECT_EQ(printed.out, ExpectedEntry(templateText, fields));
  // The target did not exist before the run, so it must hold exactly the one printed entry.
  EXPECT_EQ(ReadBytes(File("out")), printed.out);
  EXPECT_EQ(appended.out, "");
  EXPECT_NE(appended.err.find("Der Datensatz wurde erfolgreich nach \"out\" importiert!\n"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Templates, ConvertShipped, testing::ValuesIn(ShippedCases()),
                         CaseName<ShippedCase>);

// ---- the question in place of the preview ----------------------------------

struct AnswerCase {
  std::string name;
  std::string input;
  bool terminal;
  bool yesOption;
  int exitCode;
  std::string errTail;  // what stderr ends with
};

// "y" and "Ja" save. Any other reply or the end of input declines with status 1. Without a
// terminal, saving needs --yes; with --yes nothing is asked, and the last printed field (Year)
// directly precedes the success note.
const AnswerCase kAnswerCases[] = {
    {"Yes", "y\n", true, false, 0,
     "[y/n] Der Datensatz wurde erfolgreich nach \"out\" importiert!\n"},
    {"Ja", "Ja\n", true, false, 0,
     "[y/n] Der Datensatz wurde erfolgreich nach \"out\" importiert!\n"},
    {"No", "n\n", true, false, 1, "Soll der Datensatz gespeichert werden? [y/n] "},
    {"Other", "vielleicht\n", true, false, 1, "Soll der Datensatz gespeichert werden? [y/n] "},
    {"EndOfInput", "", true, false, 1, "Soll der Datensatz gespeichert werden? [y/n] "},
    {"NoTerminal", "y\n", false, false, 1,
     "lexoria-cli convert: nothing written: there is no terminal to ask whether to save the record; "
     "give --yes to save it without asking\n"},
    {"YesGivenWithoutTerminal", "", false, true, 0,
     "Year\t2015\nDer Datensatz wurde erfolgreich nach \"out\" importiert!\n"},
};

class ConvertAnswer : public ConvertTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ConvertAnswer, WritesOnlyOnYes)
{
  CliArgs args{"--medline", kMedlineFile, "--template", kTemplates + "text.sty",
               "--target",  File("out")};
  if (GetParam().yesOption)
    args.push_back("--yes");

  const CliResult result = Convert(args, GetParam().input, GetParam().terminal);

  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  const std::string& tail = GetParam().errTail;
  // In every case stderr starts with the record's Authors line, so the record is shown before the
  // question, even when no terminal is there to ask.
  ASSERT_GE(result.err.size(), tail.size());
  EXPECT_EQ(result.err.substr(result.err.size() - tail.size()), tail);
  EXPECT_EQ(result.err.substr(0, 20), "Authors\tFujiwara, T\n");
  // The target file is created only when the record is saved.
  EXPECT_EQ(std::filesystem::exists(File("out")), GetParam().exitCode == 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConvertAnswer, testing::ValuesIn(kAnswerCases),
                         CaseName<AnswerCase>);

// ---- several records, and an article already there, answered on a terminal ----

const std::string kThreeRecords =
    LEXORIA_TEST_DATA_DIR "/medline/synthesisr_PubMed_example_3records.txt";

// One line per entry: the record's title.
std::string TitlesOf(const std::vector<std::size_t>& indexes)
{
  const std::vector<SourceRecord> records = ReadAllMedlineRecords(ReadBytes(kThreeRecords));
  std::string titles;
  for (const std::size_t i : indexes)
    titles += records.at(i).record.m_strTitle + "\n";
  return titles;
}

struct RecordAnswersCase {
  std::string name;
  std::string input;
  std::vector<std::size_t> written;  // the records that end up in the target
  std::size_t asked;                 // how many records were asked about
};

// "q" ends the run without asking about the remaining records. When input ends after the first
// "n", the second question is still printed (asked is 2), but nothing more is written.
const RecordAnswersCase kRecordAnswersCases[] = {
    {"YesNoYes", "y\nn\ny\n", {0, 2}, 3},
    {"QuitStopsTheRest", "y\nq\ny\n", {0}, 2},
    {"EndOfInputStopsTheRest", "n\n", {}, 2},
};

class ConvertRecordAnswers : public ConvertTest,
                             public testing::WithParamInterface<RecordAnswersCase> {};

TEST_P(ConvertRecordAnswers, AsksPerRecordAndEndsWithOneNote)
{
  const RecordAnswersCase& c = GetParam();
  WriteBytes(File("title.sty"), "<BeginTemplate>###TI###\n<EndTemplate>\n");
  const CliResult result = Convert(
      {"--medline", kThreeRecords, "--template", File("title.sty"), "--target", File("out")},
      c.input, true);

  // The exit status is 1 only when no record was written.
  EXPECT_EQ(result.exitCode, c.written.empty() ? 1 : 0);
  std::size_t asked = 0;
  // Counts the per-record prompts by searching again one character past each match.
  for (std::size_t at = result.err.find("[y/n/q] "); at != std::string::npos;
       at = result.err.find("[y/n/q] ", at + 1))
    ++asked;
  EXPECT_EQ(asked, c.asked) << result.err;
  // rfind at position 0 only matches at the start, so stderr must begin with the first record's
  // header.
  EXPECT_EQ(result.err.rfind("record 1 of 3:\n", 0), 0U) << result.err;
  // The closing note counts the appended records out of 3, whatever the answers were.
  const std::string note = std::to_string(c.written.size()) +
                           " von 3 Datens\xC3\xA4tzen wurden an \"out\" angeh\xC3\xA4ngt.\n";
  ASSERT_GE(result.err.size(), note.size());
  EXPECT_EQ(result.err.substr(result.err.size() - note.size()), note);
  EXPECT_EQ(std::filesystem::exists(File("out")) ? ReadBytes(File("out")) : "",
            TitlesOf(c.written));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConvertRecordAnswers, testing::ValuesIn(kRecordAnswersCases),
                         CaseName<RecordAnswersCase>);

struct AgainCase {
  std::string name;
  std::string input;
  bool terminal;
  bool appended;
  std::string said;  // part of stderr
};

// The first input line answers the already-present question, whose default is No. The second
// answers the save question. An empty line declines, so the "y" after it is never read as consent.
const AgainCase kAgainCases[] = {
    {"YesOnTheTerminal", "y\ny\n", true, true,
     "Dieser Artikel steht bereits in der Zieldatei. Trotzdem anh\xC3\xA4ngen? [y/N] "},
    {"NoOnTheTerminal", "n\n", true, false,
     "Dieser Artikel steht bereits in der Zieldatei. Trotzdem anh\xC3\xA4ngen? [y/N] "},
    {"EnterMeansNo", "\ny\n", true, false, "[y/N] "},
    {"NoTerminal", "y\ny\n", false, false,
     "lexoria-cli convert: not appended: there is no terminal to ask; give --yes to append it "
     "all the same\n"},
};

class ConvertAgain : public ConvertTest, public testing::WithParamInterface<AgainCase> {};

TEST_P(ConvertAgain, AsksBeforeTheRecordWithNoAsTheDefault)
{
  const CliArgs args{"--medline", kMedlineFile,   "--template", kTemplates + "bibtex.sty",
                     "--target",  File("out.bib")};
  CliArgs first = args;
  first.push_back("--yes");
  // The first run, with --yes, puts the article into the target so that the second run finds it
  // there.
  ASSERT_EQ(Convert(first).exitCode, 0);
  const std::string once = ReadBytes(File("out.bib"));

  const AgainCase& c = GetParam();
  const CliResult result = Convert(args, c.input, c.terminal);

  EXPECT_EQ(result.exitCode, c.appended ? 0 : 1);
  EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
  const std::string now = ReadBytes(File("out.bib"));
  // The earlier content must remain a prefix. Whether anything was appended shows only as growth.
  EXPECT_EQ(now.substr(0, once.size()), once);
  EXPECT_EQ(now.size() > once.size(), c.appended);
  // Asked before the record, not after it was shown.
  EXPECT_EQ(result.err.find("Authors\t") == std::string::npos, !c.appended) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Answers, ConvertAgain, testing::ValuesIn(kAgainCases),
                         CaseName<AgainCase>);

// ---- messages that end the run ----------------------------------------------

struct FailureCase {
  std::string name;
  CliArgs args;  // "{dir}" is the test's folder
  std::string err;
};

const FailureCase kFailureCases[] = {
    {"EmptyPmid",
     {"--pmid", "", "--template", kTemplates + "text.sty", "--stdout", "--yes"},
     "Sie haben nicht alle erforderlichen Felder ausgefüllt.\n"},
    {"TemplateMissing",
     {"--medline", kMedlineFile, "--template", "{dir}/none.sty", "--stdout", "--yes"},
     "Fehler beim Öffnen von \"{dir}/none.sty\".\n"},
    {"FetchFails",
     {"--pmid", "404", "--template", kTemplates + "text.sty", "--stdout", "--yes"},
     "Verbindung zum PubMed-Server fehlgeschlagen.\n"},
    {"TargetCannotBeOpened",
     {"--medline", kMedlineFile, "--template", kTemplates + "text.sty", "--target", "{dir}/no/out",
      "--yes"},
     "Fehler beim Öffnen von \"{dir}/no/out\".\n"},
};

class ConvertFailure : public ConvertTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ConvertFailure, ShowsTheMessageOnStderrAndExitsWith1)
{
  const std::string dir = m_dir.Path().string();
  // Only the first "{dir}" is replaced, and each case uses it at most once per string.
  auto expand = [&dir](std::string text) {
    const std::size_t at = text.find("{dir}");
    return at == std::string::npos ? text : text.replace(at, 5, dir);
  };
  CliArgs args;
  for (const std::string& arg : GetParam().args)
    args.push_back(expand(arg));

  const CliResult result = Convert(args);

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  const std::string expected = expand(GetParam().err);
  ASSERT_GE(result.err.size(), expected.size());
  // Only the end of stderr is compared, since the record may be printed before the failure.
  EXPECT_EQ(result.err.substr(result.err.size() - expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, ConvertFailure, testing::ValuesIn(kFailureCases),
                         CaseName<FailureCase>);

// Converting must leave the Settings values of the main window absent. Each lookup returns its
// fallback.
TEST_F(ConvertTest, LeavesTheMainWindowsStoredInputsAlone)
{
  const CliResult result = Convert({"--medline", kMedlineFile, "--template",
                                    kTemplates + "text.sty", "--target", File("out"), "--yes"});

  ASSERT_EQ(result.exitCode, 0);
  CQtProfileStore store;
  for (const char* key : {"ExportFile", "ImportFile", "TemplateFile", "PubMedID"})
    EXPECT_EQ(store.GetProfileString("Settings", key, "(absent)"), "(absent)") << key;
  EXPECT_EQ(store.GetProfileInt("Settings", "ImportFormat", -1), -1);
}

// The program itself, its stdout appended to a file by the shell.
TEST_F(ConvertTest, StdoutAppendedByTheShellEqualsAppendingToTheTarget)
{
  const std::string program = LEXORIA_BIN_DIR "/lexoria-cli";
  const std::string common =
      " convert --medline '" + kMedlineFile + "' --template '" + kTemplates + "bibtex.sty'";
  // The child process reads its configuration from the same folder SetUp wrote the schema to.
  const std::string env = "XDG_CONFIG_HOME='" + File("config") + "' ";
  WriteBytes(File("by-shell"), "% earlier\n");
  WriteBytes(File("by-program"), "% earlier\n");

  // stdin comes from /dev/null, so there is no terminal. --yes lets both the shell-appended run
  // and the direct run save.
  const int shell = std::system((env + "'" + program + "'" + common + " --stdout --yes >> '" +
                                 File("by-shell") + "' 2>/dev/null </dev/null")
                                    .c_str());
  const int direct = std::system((env + "'" + program + "'" + common + " --target '" +
                                  File("by-program") + "' --yes >/dev/null 2>&1 </dev/null")
                                     .c_str());
  // Without --yes, this run must refuse and leave its redirected file empty.
  const int refused = std::system((env + "'" + program + "'" + common + " --stdout > '" +
                                   File("refused") + "' 2>/dev/null </dev/null")
                                      .c_str());

  EXPECT_EQ(WEXITSTATUS(shell), 0);
  EXPECT_EQ(WEXITSTATUS(direct), 0);
  EXPECT_EQ(ReadBytes(File("by-shell")), ReadBytes(File("by-program")));
  // More than 200 bytes makes sure a real entry was appended after the "% earlier" line, not just
  // something small.
  EXPECT_GT(ReadBytes(File("by-shell")).size(), 200u);
  // Without a terminal and without --yes nothing reaches stdout.
  EXPECT_EQ(WEXITSTATUS(refused), 1);
  EXPECT_EQ(ReadBytes(File("refused")), "");
}

// A crash in the middle of an append is repaired by the program's next start,
// whatever it is started for.
TEST_F(ConvertTest, NextStartCutsAnInterruptedAppendBack)
{
  WriteBytes(File("lit.bib"), "% earlier\n");
  // The interrupted append is two pieces long, so the kill happens with part of it already written
  // to lit.bib.
  ASSERT_TRUE(KilledMidAppend(ProgramStateDir(), File("lit.bib"),
                              std::string(2 * CFileAppender::kPieceSize, 'x')));

  // --help does no conversion, so the repair must happen at start-up, whatever the command.
  const CliProcessResult result = RunCliProcess({"--help"}, m_dir.Path().string());

  EXPECT_EQ(result.exitCode, 0);
  // The file must be cut back exactly to its content before the append.
  EXPECT_EQ(ReadBytes(File("lit.bib")), "% earlier\n");
}

}  // namespace
