/*
 * Tests CCommandLine, which is built from a list of options: separator takes a value and raw is a
 * flag. Parse accepts one or two dashes, "--name=value", and a value in the next argument even if
 * that argument starts with a dash. "--" ends the options, and errors quote the argument as given.
 * The later suites run the built program: one checks the top-level and per-command --help and
 * --version. The other checks that the message language follows the locale variables.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "platform/Version.h"
#include "tests/support/CaseName.h"
#include "tests/support/CliProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

CCommandLine SampleLine()
{
  // "separator" has a value name and takes a value. "raw" has none and is a flag, so "--raw=yes"
  // is rejected below.
  return CCommandLine({{{"separator"}, "TEXT"}, {{"raw"}, {}}});
}

TEST(CommandLineTest, ValuesKeepTheirBytesAndMayStartWithADash)
{
  CCommandLine line = SampleLine();
  // The value is taken as arbitrary bytes even though it starts with a dash. "-raw" sets the flag
  // with one dash. After "--", "--raw" is a plain positional argument.
  ASSERT_TRUE(line.Parse({"--separator", "-\xE4\xC3", "-raw", "plain", "--", "--raw"}))
      << line.Error();
  EXPECT_EQ(line.Value("separator"), "-\xE4\xC3");
  EXPECT_TRUE(line.IsSet("raw"));
  EXPECT_EQ(line.Positional(), (std::vector<std::string>{"plain", "--raw"}));
}

// Count counts every occurrence of an option, whether given as "--separator=a" or as "--separator
// b". Value keeps the last one, and an option the line does not define counts as 0.
TEST(CommandLineTest, CountsEachTimeAnOptionIsGivenAndKeepsTheLastValue)
{
  CCommandLine line = SampleLine();
  ASSERT_TRUE(line.Parse({"--separator=a", "--raw", "--separator", "b", "--raw"}));
  EXPECT_EQ(line.Count("separator"), 2u);
  EXPECT_EQ(line.Count("raw"), 2u);
  EXPECT_EQ(line.Value("separator"), "b");
  EXPECT_EQ(line.Count("help"), 0u);
}

struct ErrorCase {
  std::string name;
  CliArgs args;
  std::string error;
};

class CommandLineErrorTest : public testing::TestWithParam<ErrorCase> {};

// Parse returns false, and Error gives the message for the first bad argument.
TEST_P(CommandLineErrorTest, NamesTheArgumentAsGiven)
{
  CCommandLine line = SampleLine();
  EXPECT_FALSE(line.Parse(GetParam().args));
  EXPECT_EQ(line.Error(), GetParam().error);
}

// A missing value is reported with the dashes the user typed, e.g. "-separator needs a value".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    testing::ValuesIn(std::vector<ErrorCase>{
        {"UnknownLong", {"--raw", "--verbose"}, "unknown argument '--verbose'"},
        {"UnknownSingleDash", {"-verbose"}, "unknown argument '-verbose'"},
        {"UnknownWithValue", {"--level=3"}, "unknown argument '--level=3'"},
        {"ValueForAFlag", {"--raw=yes"}, "unknown argument '--raw=yes'"},
        {"ValueMissing", {"--raw", "--separator"}, "--separator needs a value"},
        {"ValueMissingSingleDash", {"-separator"}, "-separator needs a value"},
    }),
    CaseName<ErrorCase>);

// The program's own options and every command's --help and --version.
struct ProgramCase {
  std::string name;
  CliArgs args;
  int exitCode;
  std::string outStart;
  std::string errStart;
};

class ProgramOptionsTest : public testing::TestWithParam<ProgramCase> {};

// Only prefixes of the outputs are compared. The two empty() checks make an empty expectation mean
// that nothing at all was printed to that stream.
TEST_P(ProgramOptionsTest, AnswersWithTheExpectedTextAndStatus)
{
  CTempDir dir;
  const CliProcessResult result = RunCliProcess(GetParam().args, dir.Path().string());
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out.substr(0, GetParam().outStart.size()), GetParam().outStart) << result.out;
  EXPECT_EQ(result.err.substr(0, GetParam().errStart.size()), GetParam().errStart) << result.err;
  EXPECT_EQ(result.out.empty(), GetParam().outStart.empty()) << result.out;
  EXPECT_EQ(result.err.empty(), GetParam().errStart.empty()) << result.err;
}

// Every command answers --version with this same line.
const std::string kVersion = "lexoria-cli " LEXORIA_VERSION "\n";

// --help goes to stdout with status 0, while a missing command prints the same usage to stderr
// with status 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOptionsTest,
    testing::ValuesIn(std::vector<ProgramCase>{
        {"Version", {"--version"}, 0, kVersion, ""},
        {"Help", {"--help"}, 0, "Usage: lexoria-cli COMMAND [OPTIONS]\n", ""},
        {"ShortHelp", {"-h"}, 0, "Usage: lexoria-cli COMMAND [OPTIONS]\n", ""},
        {"NoCommand", {}, 2, "", "Usage: lexoria-cli COMMAND [OPTIONS]\n"},
        {"UnknownCommand", {"list"}, 2, "", "lexoria-cli: unknown command 'list'\n\nUsage:"},
        {"UnknownOption",
         {"--verbose", "show"},
         2,
         "",
         "lexoria-cli: unknown option '--verbose'\n\nUsage:"},
        {"ShowVersion", {"show", "--version"}, 0, kVersion, ""},
        {"ConvertVersion", {"convert", "--version"}, 0, kVersion, ""},
        {"SearchVersion", {"search", "--version"}, 0, kVersion, ""},
        {"SettingsVersion", {"settings", "--version"}, 0, kVersion, ""},
        {"CheckTemplateVersion", {"check-template", "--version"}, 0, kVersion, ""},
        {"ShowHelp", {"show", "--help"}, 0, "Usage: lexoria-cli show ", ""},
        {"ConvertHelp", {"convert", "-h"}, 0, "Usage: lexoria-cli convert ", ""},
        {"SearchHelp", {"search", "--help"}, 0, "Usage: lexoria-cli search ", ""},
        {"SettingsHelp", {"settings", "--help"}, 0, "Usage: lexoria-cli settings ", ""},
        {"CheckTemplateHelp",
         {"check-template", "--help"},
         0,
         "Usage: lexoria-cli check-template ",
         ""},
        // The command's options belong to the command, not to the program.
        {"HelpAfterCommandIsTheCommands",
         {"show", "--medline", "x", "--help"},
         0,
         "Usage: lexoria-cli show ",
         ""},
    }),
    CaseName<ProgramCase>);

}  // namespace

namespace {

// The program's messages in the user's language: English for an English
// locale, German (the texts of record) for any other.
struct LocaleCase {
  std::string name;
  std::string environment;
  std::string message;
};

class CliLanguageTest : public testing::TestWithParam<LocaleCase> {};

// LC_ALL and LC_MESSAGES are removed first so that only the case's variables decide. A path that
// cannot exist makes the command fail and print its open error.
TEST_P(CliLanguageTest, MessagesFollowTheLocale)
{
  CTempDir dir;
  const std::string err = dir.File("err");
  const std::string command = "env -u LC_ALL -u LC_MESSAGES " + GetParam().environment + " " +
                              ShellQuote(LEXORIA_BIN_DIR "/lexoria-cli") +
                              " show --medline /nonexistent/x.txt 2>" + ShellQuote(err);
  // The exit status must be non-zero; only the message text differs between locales.
  EXPECT_NE(std::system(command.c_str()), 0);
  // The message is the locale's prefix followed by the quoted path, so only the wording changes
  // between locales.
  EXPECT_EQ(ReadBytes(err), GetParam().message + " \"/nonexistent/x.txt\".\n");
}

// LC_MESSAGES=en_GB wins over a German LANG. C, unset and French all fall back to German.
INSTANTIATE_TEST_SUITE_P(Cases, CliLanguageTest,
                         testing::ValuesIn(std::vector<LocaleCase>{
                             {"English", "LANG=en_US.UTF-8", "Error opening"},
                             {"EnglishMessagesOnly", "LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8",
                              "Error opening"},
                             {"German", "LANG=de_DE.UTF-8", "Fehler beim Öffnen von"},
                             {"CLocale", "LANG=C.UTF-8", "Fehler beim Öffnen von"},
                             {"Unset", "-u LANG", "Fehler beim Öffnen von"},
                             {"French", "LANG=fr_FR.UTF-8", "Fehler beim Öffnen von"},
                         }),
                         CaseName<LocaleCase>);

}  // namespace
