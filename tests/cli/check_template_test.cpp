/*
 * Tests the check-template command in-process through RunCheckTemplate with string streams and an
 * in-memory profile store, and once as the built program. The fixture writes three small templates
 * into a temporary folder. Arguments and expected texts write that folder as "DIR/", and Expand
 * substitutes the real path. The cases pin the exit codes: 0 when nothing is found, 1 for findings
 * or a template without an end marker, and 2 for usage errors, an unreadable file or a format that
 * cannot be guessed.
 */
#include "cli/Commands.h"
#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/CliProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kOldBibTeX = LEXORIA_TEST_DATA_DIR "/templates/old-bibtex.sty";

struct Case {
  std::string name;
  std::vector<std::string> args;  // "DIR/" stands for a folder of small templates
  int exitCode;
  std::string outStart;  // the start of standard output
  std::string err;       // all of standard error
};

class CheckTemplateCommandTest : public ::testing::TestWithParam<Case> {
protected:
  CheckTemplateCommandTest()
  {
    // The NoProblem case checks dates.txt.sty without --format, so its name alone must let the
    // format be guessed. mine.sty gives no hint, and broken.sty lacks <EndTemplate>.
    Write("dates.txt.sty", "<BeginTemplate>###DP###\n<EndTemplate>");
    Write("mine.sty", "<BeginTemplate>###DP###\n<EndTemplate>");
    Write("broken.sty", "<BeginTemplate>###DP###");
  }

  void Write(const std::string& name, const std::string& text)
  {
    // Written in binary mode so the file holds exactly the given bytes, with no newline
    // translation.
    std::ofstream(m_dir.File(name), std::ios::binary) << text;
  }

  std::string Expand(std::string text) const
  {
    // Every "DIR/" is replaced, since one argument or message may name the folder more than once.
    for (std::size_t at = text.find("DIR/"); at != std::string::npos; at = text.find("DIR/"))
      text.replace(at, 4, m_dir.Path().string() + "/");
    return text;
  }

  CTempDir m_dir;
};

TEST_P(CheckTemplateCommandTest, OutputAndExitStatus)
{
  const Case& c = GetParam();
  CliArgs args;
  for (const std::string& arg : c.args)
    args.push_back(Expand(arg));
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliStreams io{in, out, err};
  CMemoryProfileStore store;
  // Only the start of standard output is compared, because the list of findings follows the
  // header. Standard error is compared whole.
  EXPECT_EQ(RunCheckTemplate(args, io, store), c.exitCode);
  EXPECT_TRUE(out.str().starts_with(Expand(c.outStart))) << out.str();
  EXPECT_EQ(err.str(), Expand(c.err));
}

// The old BibTeX template has findings, so the exit status is 1. Its format is guessed from the
// name unless --format is given; "TEXT" in capitals is accepted there.
const Case kCases[] = {
    {"FindingsOfTheOldBibTeXTemplate",
     {kOldBibTeX},
     1,
     "Vorlage „old-bibtex.sty“, Format BibTeX, ",
     ""},
    {"FormatGivenOverridesTheGuess",
     {kOldBibTeX, "--format", "TEXT"},
     1,
     "Vorlage „old-bibtex.sty“, Format Text, ",
     ""},
    {"NoProblem", {"DIR/dates.txt.sty"}, 0, "Keine Probleme gefunden.\n", ""},
    {"FormatOptionFirst", {"--format", "csv", "DIR/mine.sty"}, 0, "Keine Probleme gefunden.\n", ""},
    {"NoTemplateBlock",
     {"DIR/broken.sty", "--format", "text"},
     1,
     "",
     "Die Template-Datei ist fehlerhaft.\n"},
    {"Unreadable", {"DIR/none.sty"}, 2, "", "Fehler beim Öffnen von \"DIR/none.sty\".\n"},
    {"FormatNotToBeGuessed",
     {"DIR/mine.sty"},
     2,
     "",
     "Das Format der Vorlage „mine.sty“ ist nicht zu erkennen: Ihr Dateiname nennt es "
     "nicht (bibtex, html, csv, rtf, text), ihre Platzhalter auch nicht (z. B. ###TI|latex###).\n"},
    {"NoFile",
     {},
     2,
     "",
     "lexoria-cli check-template: give the template file\n"
     "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n"
     "Try 'lexoria-cli check-template --help'.\n"},
    {"UnknownFormat",
     {"DIR/mine.sty", "--format", "latex"},
     2,
     "",
     "lexoria-cli check-template: unknown format 'latex'\n"
     "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n"
     "Try 'lexoria-cli check-template --help'.\n"},
    {"FormatWithoutValue",
     {"DIR/mine.sty", "--format"},
     2,
     "",
     "lexoria-cli check-template: --format needs a value\n"
     "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n"
     "Try 'lexoria-cli check-template --help'.\n"},
    {"TwoFiles",
     {"DIR/mine.sty", "DIR/dates.txt.sty"},
     2,
     "",
     "lexoria-cli check-template: unknown argument 'DIR/dates.txt.sty'\n"
     "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n"
     "Try 'lexoria-cli check-template --help'.\n"},
    {"Help",
     {"--help"},
     0,
     "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n\nRenders",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckTemplateCommandTest, ::testing::ValuesIn(kCases),
                         CaseName<Case>);

// The program itself: the command is reachable, each finding is one line
// naming record and field, and the exit status reaches the shell.
TEST(CheckTemplateProgramTest, PrintsOneLinePerFinding)
{
  CTempDir dir;
  const CliProcessResult result =
      RunCliProcess({"check-template", kOldBibTeX}, dir.Path().string());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  std::istringstream lines(result.out);
  std::string header;
  std::getline(lines, header);
  std::size_t count = 0;
  // count rises once per line read after the header, so it equals the number of findings printed.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(line.starts_with("Datensatz ") || line.starts_with("Text der Vorlage: ")) << line;
  EXPECT_EQ(header,
            "Vorlage „old-bibtex.sty“, Format BibTeX, " + std::to_string(count) + " Probleme:");
  // The leading newline makes sure this finding starts a line of its own.
  EXPECT_NE(result.out.find(
                "\nDatensatz 1 (Prozentzeichen und & im Abstract), Feld Note: „%“ ohne Backslash"),
            std::string::npos)
      << result.out;
}

}  // namespace
