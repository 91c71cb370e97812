/*
 * Tests the settings command of lexoria-cli, mostly in process: each case runs RunSettings against
 * string streams and an in-memory profile store, then checks the exit code, both output texts and
 * the store's recorded writes and values. With no arguments the command lists a location line and
 * every Schema and Settings key with its stored value or default. --set stores one key,
 * --reset-schema rewrites the Schema section, and bad arguments exit with code 2 and store
 * nothing. The last case runs the built program several times against a real store file to show
 * that values carry over from one run to the next.
 */
#include "cli/Commands.h"

#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace {

// Exit code and the whole text written to standard output and standard error by one command run.
struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the settings command with an empty input stream and string output streams, so the text can
// be compared exactly. The store is passed by reference, so a test can inspect its m_writes and
// m_values afterwards.
CliResult Settings(const CliArgs& args, CMemoryProfileStore& store)
{
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliStreams io{in, out, err};
  CliResult result;
  result.exitCode = RunSettings(args, io, store);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Expected listing lines for the 23 Schema keys, each as key, tab, default value. They are in the
// order the command prints them: the ten End keys alphabetically, then the ten Start keys
// alphabetically, then Command, CommandSearch and CommandURL.
const std::string kDefaultSchemaLines =
    "Schema/EndAuthor\t</Item>\n"
    "Schema/EndIssue\t</Item>\n"
    "Schema/EndJournal\t</Item>\n"
    "Schema/EndLanguage\t</Item>\n"
    "Schema/EndNote\t</Item>\n"
    "Schema/EndPages\t</Item>\n"
    "Schema/EndTitle\t</Item>\n"
    "Schema/EndURL\t</Item>\n"
    "Schema/EndVolume\t</Item>\n"
    "Schema/EndYear\t</Item>\n"
    "Schema/StartAuthor\t<Item Name=\"Author\" Type=\"String\">\n"
    "Schema/StartIssue\t<Item Name=\"Issue\" Type=\"String\">\n"
    "Schema/StartJournal\t<Item Name=\"Source\" Type=\"String\">\n"
    "Schema/StartLanguage\t<Item Name=\"Lang\" Type=\"String\">\n"
    "Schema/StartNote\t<Item Name=\"pubmed\" Type=\"String\">\n"
    "Schema/StartPages\t<Item Name=\"Pages\" Type=\"String\">\n"
    "Schema/StartTitle\t<Item Name=\"Title\" Type=\"String\">\n"
    "Schema/StartURL\t<Item Name=\"doi\" Type=\"String\">\n"
    "Schema/StartVolume\t<Item Name=\"Volume\" Type=\"String\">\n"
    "Schema/StartYear\t<Item Name=\"PubDate\" Type=\"Date\">\n"
    "Schema/Command\thttps://eutils.ncbi.nlm.nih.gov/entrez/eutils/esummary.fcgi?db=pubmed&id=%s&"
    "retmode=xml\n"
    "Schema/CommandSearch\thttps://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?db=pubmed&"
    "term=%s\n"
    "Schema/CommandURL\thttps://www.ncbi.nlm.nih.gov/entrez/query.fcgi?cmd=Retrieve&db=pubmed&"
    "dopt=Abstract&list_uids=%s\n";

// The 23 Schema lines plus the 7 Settings lines below make the 30 defaults; only ImportFormat
// defaults to a non-empty value, 0.
TEST(SettingsCommandTest, EmptyStorePrintsLocationAndThe30Defaults)
{
  CMemoryProfileStore store;
  const CliResult result = Settings({}, store);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "Location\t(memory)\n" + kDefaultSchemaLines +
                            "Settings/ExportFile\t\n"
                            "Settings/ImportFile\t\n"
                            "Settings/TemplateFile\t\n"
                            "Settings/PubMedID\t\n"
                            "Settings/ImportFormat\t0\n"
                            "Settings/Email\t\n"
                            "Settings/ApiKey\t\n");
  // Listing the settings must only read: a run that prints the defaults writes none of them back.
  EXPECT_TRUE(store.m_writes.empty());
}

TEST(SettingsCommandTest, StoredValuesArePrintedEscaped)
{
  CMemoryProfileStore store;
  // A stored empty string counts as a value, so StartTitle is printed empty instead of its
  // default.
  store.WriteProfileString("Schema", "StartTitle", "");
  // The value holds a tab, a backslash, a CR and a LF. The listing prints these as the
  // two-character escapes \t, \\, \r and \n, so each setting stays on one line.
  store.WriteProfileString("Schema", "EndTitle", "a\tb\\c\r\nd");
  // The \xE4 byte is not valid UTF-8 on its own; it must pass through the listing unchanged while
  // the backslashes are doubled.
  store.WriteProfileString("Settings", "ExportFile", "C:\\lit\\M\xE4rz.bib");
  store.WriteProfileInt("Settings", "ImportFormat", 1);
  const std::string out = Settings({}, store).out;
  // Each search starts with a line feed, so it matches a whole line and not the tail of a longer
  // key.
  EXPECT_NE(out.find("\nSchema/StartTitle\t\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nSchema/EndTitle\ta\\tb\\\\c\\r\\nd\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nSettings/ExportFile\tC:\\\\lit\\\\M\xE4rz.bib\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\nSettings/ImportFormat\t1\n"), std::string::npos) << out;
}

struct SetCase {
  std::string name;
  std::string key;
  std::string value;
  std::string storedAs;  // "Section/Key"
  // The value expected in the store under storedAs, kept as text even for the integer key.
  std::string stored;
};

class SettingsSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SettingsSetTest, StoresExactlyOneValue)
{
  CMemoryProfileStore store;
  const SetCase& row = GetParam();
  // The key is given without its section; the command picks Schema or Settings itself, as storedAs
  // shows.
  const CliResult result = Settings({"--set", row.key, row.value}, store);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // Exactly one write, of the named key, and nothing printed on either stream.
  EXPECT_EQ(store.m_writes, std::vector<std::string>{row.storedAs});
  // Splits storedAs at its first slash to look up the stored value, e.g. "Settings/ImportFormat"
  // gives section "Settings" and key "ImportFormat".
  const std::size_t slash = row.storedAs.find('/');
  EXPECT_EQ((store.m_values[{row.storedAs.substr(0, slash), row.storedAs.substr(slash + 1)}]),
            row.stored);
}

// Covers both sections and an empty value for a Start marker. It also covers ImportFormat as
// integer text, including a negative number, which is accepted and stored as "-3".
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsSetTest,
    ::testing::ValuesIn(std::vector<SetCase>{
        {"SchemaUrl", "Command", "http://127.0.0.1:8080/esummary?id=%s", "Schema/Command",
         "http://127.0.0.1:8080/esummary?id=%s"},
        {"SchemaEmptyMarker", "StartNote", "", "Schema/StartNote", ""},
        {"SettingsPath", "TemplateFile", "/usr/share/lexoria/templates/bibtex.sty",
         "Settings/TemplateFile", "/usr/share/lexoria/templates/bibtex.sty"},
        {"SourceChoiceAsInteger", "ImportFormat", "1", "Settings/ImportFormat", "1"},
        {"SourceChoiceNegative", "ImportFormat", "-3", "Settings/ImportFormat", "-3"},
        {"Email", "Email", "lab@example.org", "Settings/Email", "lab@example.org"},
        {"ApiKey", "ApiKey", "0123abcd", "Settings/ApiKey", "0123abcd"},
    }),
    CaseName<SetCase>);

struct UsageCase {
  std::string name;
  CliArgs args;
  std::string firstLine;
};

class SettingsUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Every usage error exits 2 and prints nothing on standard output. The reason goes on the first
// line of standard error, followed by a blank line and the usage text, and nothing is stored.
TEST_P(SettingsUsageTest, ExitsWithUsageAndStoresNothing)
{
  CMemoryProfileStore store;
  const CliResult result = Settings(GetParam().args, store);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), GetParam().firstLine);
  EXPECT_NE(result.err.find("\n\nUsage: lexoria-cli settings "), std::string::npos);
  EXPECT_TRUE(store.m_writes.empty());
}

// Keys match case-sensitively and without a section prefix. ImportFormat needs an integer that
// fills the whole argument, so empty text, a trailing blank and 4294967296 (2 to the 32nd power)
// are all refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, SettingsUsageTest,
    ::testing::ValuesIn(std::vector<UsageCase>{
        {"SetWithoutArguments", {"--set"}, "lexoria-cli settings: --set takes a key and a value"},
        {"SetWithoutValue",
         {"--set", "Command"},
         "lexoria-cli settings: --set takes a key and a value"},
        {"SetTooMany",
         {"--set", "Command", "a", "b"},
         "lexoria-cli settings: --set takes a key and a value"},
        {"UnknownKey", {"--set", "command", "x"}, "lexoria-cli settings: unknown key 'command'"},
        {"SectionPrefixedKey",
         {"--set", "Schema/Command", "x"},
         "lexoria-cli settings: unknown key 'Schema/Command'"},
        {"SourceChoiceText",
         {"--set", "ImportFormat", "one"},
         "lexoria-cli settings: ImportFormat takes an integer, not 'one'"},
        {"SourceChoiceEmpty",
         {"--set", "ImportFormat", ""},
         "lexoria-cli settings: ImportFormat takes an integer, not ''"},
        {"SourceChoiceTooBig",
         {"--set", "ImportFormat", "4294967296"},
         "lexoria-cli settings: ImportFormat takes an integer, not '4294967296'"},
        {"SourceChoiceTrailingText",
         {"--set", "ImportFormat", "1 "},
         "lexoria-cli settings: ImportFormat takes an integer, not '1 '"},
        {"ResetWithArgument",
         {"--reset-schema", "now"},
         "lexoria-cli settings: --reset-schema takes no arguments"},
        {"UnknownOption", {"--list"}, "lexoria-cli settings: unknown option '--list'"},
    }),
    CaseName<UsageCase>);

TEST(SettingsCommandTest, ResetSchemaWritesThe23DefaultsOverStoredValues)
{
  CMemoryProfileStore store;
  store.WriteProfileString("Schema", "Command", "http://mirror.example/?id=%s");
  store.WriteProfileString("Schema", "EndAuthor", "");
  store.WriteProfileString("Settings", "PubMedID", "12345");
  // Clears the writes made during setup, so the count below sees only the reset's writes.
  store.m_writes.clear();

  const CliResult result = Settings({"--reset-schema"}, store);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out + result.err, "");
  // The reset writes all 23 Schema keys, from EndAuthor to CommandURL in listing order. This
  // overwrites both the custom Command and the stored empty EndAuthor.
  EXPECT_EQ(store.m_writes.size(), 23u);
  EXPECT_EQ(store.m_writes.front(), "Schema/EndAuthor");
  EXPECT_EQ(store.m_writes.back(), "Schema/CommandURL");

  // The listing afterwards shows every Schema default again, while PubMedID keeps 12345, so the
  // reset leaves the Settings section alone.
  const std::string out = Settings({}, store).out;
  EXPECT_NE(out.find("\n" + kDefaultSchemaLines +
                     "Settings/ExportFile\t\nSettings/ImportFile\t\n"
                     "Settings/TemplateFile\t\nSettings/PubMedID\t12345\n"),
            std::string::npos)
      << out;
}

// Unlike the usage errors, --help is a success: exit 0, usage on standard output, nothing on
// standard error.
TEST(SettingsCommandTest, HelpGoesToStandardOutput)
{
  CMemoryProfileStore store;
  const CliResult result = Settings({"--help"}, store);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.rfind("Usage: lexoria-cli settings ", 0), 0u) << result.out;
  EXPECT_EQ(result.err, "");
}

// The program itself, on a store file of its own: a value set by one run,
// bytes that are not UTF-8 included, is printed by the next.
TEST(SettingsCommandTest, ProgramSharesOneStoreFileBetweenRuns)
{
  // XDG_CONFIG_HOME points at a fresh temporary folder, so the program keeps its store file there
  // and the test starts from an empty store.
  CTempDir home;
  const std::string env = "XDG_CONFIG_HOME='" + home.Path().string() + "' ";
  const std::string program = env + LEXORIA_BIN_DIR "/lexoria-cli settings ";
  // The shell printf turns octal 344 into the single byte E4, so PubMedID becomes 12, that byte, a
  // blank and 45. The double quotes keep it as one argument.
  ASSERT_EQ(std::system((program + "--set PubMedID \"$(printf '12\\344 45')\"").c_str()), 0);
  ASSERT_EQ(std::system((program + "--set ImportFormat 1").c_str()), 0);

  // 2>&1 merges standard error into the pipe, so any error text would show up in out; the loop
  // reads until fread returns zero.
  FILE* pipe = ::popen((program + "2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  // pclose returns a wait status, which must show a normal exit with code 0.
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The first line names the store file inside the temporary folder.
  EXPECT_EQ(out.rfind("Location\t" + home.File("Tovra/lexoria.conf") + "\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nSettings/PubMedID\t12\xE4 45\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nSettings/ImportFormat\t1\n"), std::string::npos) << out;
  // Schema keys that were never set still print their defaults from the file-backed store.
  EXPECT_NE(out.find("\nSchema/EndAuthor\t</Item>\n"), std::string::npos) << out;
}

}  // namespace
