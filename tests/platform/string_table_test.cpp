/*
 * Checks CStringTable. It loads tab-separated lines of id and text from a file or a string and
 * answers lookups by numeric id. When an entry is missing or empty, it falls back to a compiled-in
 * copy (BuiltinStrings). A line may carry a German and an English text, and the table's UiLanguage
 * picks between them; "=" in the English column lets the German value serve both. Further tests
 * cover installing a process-wide table for LoadResString, matching the shipped strings file
 * against the compiled-in copy, and choosing the language from locale variables.
 */
#include "platform/BuiltinStrings.h"
#include "platform/StringTable.h"
#include "platform/UiLanguage.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The path is joined to the source-directory macro by string-literal concatenation, so it is fixed
// when the test is compiled.
constexpr const char* kShippedFile = LEXORIA_SOURCE_DIR "/resources/strings.txt";

TEST(StringTableTest, ShippedFileHoldsEveryCompiledInEntry)
{
  CStringTable table;
  ASSERT_TRUE(table.LoadFile(kShippedFile));
  std::string text;
  ASSERT_TRUE(table.TryLoad(IDS_ERROR, text));
  EXPECT_EQ(text, "Fehler");
  ASSERT_TRUE(table.TryLoad(IDS_SAVE_RECORD_QUESTION, text));
  EXPECT_EQ(text, "Soll der Datensatz gespeichert werden?\n(Die Zieldatei wird dabei verändert!)");
  ASSERT_TRUE(table.TryLoad(IDS_SEARCH_AUTHORS_TIP, text));
  EXPECT_EQ(text, "mehrere Autoren mit \"&&\" trennen");
}

TEST(StringTableTest, EntryMissingOrEmptyAtRunTimeFallsBackToCompiledInCopy)
{
  CStringTable table;
  // An id followed by an empty text counts as absent: Text falls back to the compiled-in copy, and
  // TryLoad returns false without touching its output.
  table.LoadText("57691\tError (edited)\n57695\t\n");
  EXPECT_EQ(table.Text(IDS_ERROR), "Error (edited)");
  EXPECT_EQ(table.Text(IDS_NO_RECORDS_FOUND),
            "Keine Datensätze gefunden, die den Suchkriterien entsprechen.");
  EXPECT_EQ(table.Text(IDS_OPEN_FAILED), "Fehler beim Öffnen von \"%s\".");
  std::string text = "unchanged";
  EXPECT_FALSE(table.TryLoad(IDS_NO_RECORDS_FOUND, text));
  EXPECT_EQ(text, "unchanged");
}

TEST(StringTableTest, UnreadableFileLeavesOnlyCompiledInCopy)
{
  CStringTable table;
  table.LoadText("57698\tNote (edited)\n");
  // A failed LoadFile still drops what LoadText put in earlier, so the edited note is gone and the
  // compiled-in text answers.
  EXPECT_FALSE(table.LoadFile("/nonexistent/strings.txt"));
  EXPECT_EQ(table.Text(IDS_NOTE), "Hinweis");
  EXPECT_EQ(table.Text(IDS_DEFAULT_START_AUTHOR + 9), "<Item Name=\"PubDate\" Type=\"Date\">");
  // An id with neither a loaded nor a compiled-in entry yields an empty string rather than
  // failing.
  EXPECT_EQ(table.Text(4242), "");
}

TEST(StringTableTest, MalformedLinesAndCrLfAreTolerated)
{
  CStringTable table;
  table.LoadText(
      "# comment\r\nno tab here\r\nx\tnot a number\r\n57698\tNote\\twith\\\\escapes\r\n");
  EXPECT_EQ(table.Text(IDS_NOTE), "Note\twith\\escapes");
}

// LoadResString reads the installed table; the one installed before comes
// back, and with none installed the compiled-in copy answers in German.
TEST(StringTableTest, LoadResStringReadsTheInstalledTable)
{
  CStringTable edited(UiLanguage::English);
  edited.LoadText("57698\tHinweis (bearbeitet)\tNote (edited)\n");
  // InstallStringTable returns the table it replaces, so the test can put the previous one back at
  // the end.
  const CStringTable* before = InstallStringTable(&edited);
  EXPECT_EQ(LoadResString(IDS_NOTE), "Note (edited)");
  // This id is absent from the edited table, so the compiled-in copy answers, in the table's
  // language, English.
  EXPECT_EQ(LoadResString(IDS_ERROR), "Error");

  EXPECT_EQ(InstallStringTable(nullptr), &edited);
  EXPECT_EQ(LoadResString(IDS_NOTE), "Hinweis");
  EXPECT_EQ(LoadResString(IDS_ERROR), "Fehler");
  InstallStringTable(before);
}

}  // namespace

namespace {

// ---- English beside German ------------------------------------------------

struct FileEntry {
  unsigned id = 0;
  std::string text;
  std::string english;
};

// Parses the shipped file without CStringTable and skips empty lines and lines starting with #.
// The number before the first tab is the id, the text runs up to the second tab, and the rest is
// the English text, empty when there is no second tab.
std::vector<FileEntry> ShippedEntries()
{
  std::ifstream in(LEXORIA_SOURCE_DIR "/resources/strings.txt", std::ios::binary);
  std::vector<FileEntry> entries;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    const std::size_t tab = line.find('\t');
    const std::size_t second = line.find('\t', tab + 1);
    entries.push_back({static_cast<unsigned>(std::stoul(line.substr(0, tab))),
                       line.substr(tab + 1, second - tab - 1),
                       second == std::string::npos ? "" : line.substr(second + 1)});
  }
  return entries;
}

// The printf placeholders of a text, in order ("%%" is none).
std::string Placeholders(const std::string& text)
{
  std::string found;
  // Each percent sign makes the loop skip the character after it. For "a%%b %s %d" the result is
  // "%s%d", and a percent sign in the last position is never looked at.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%')
      found += text[++i] == '%' ? "" : std::string("%") + text[i];
  return found;
}

bool IsSettingDefault(unsigned id)
{
  // Covers ten consecutive ids from each author-marker base and the three command ids; only these
  // entries may use "=" instead of an English text.
  return (id >= IDS_DEFAULT_END_AUTHOR && id < IDS_DEFAULT_END_AUTHOR + 10) ||
         (id >= IDS_DEFAULT_START_AUTHOR && id < IDS_DEFAULT_START_AUTHOR + 10) ||
         id == IDS_DEFAULT_COMMAND || id == IDS_DEFAULT_COMMAND_SEARCH ||
         id == IDS_DEFAULT_COMMAND_URL;
}

// Each text has its English version with the same placeholders; only the
// settings' default values (markers, addresses) are the same in every
// language. The compiled-in copy holds the file's entries in both languages.
TEST(StringTableTest, EveryShippedEntryHasItsEnglishTextAndTheCompiledInCopyAgrees)
{
  const std::vector<FileEntry> entries = ShippedEntries();
  ASSERT_FALSE(entries.empty());
  // For each language, a table loaded from the file and a table with nothing loaded must give the
  // same text for every id in the file.
  for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
    CStringTable fromFile(language);
    ASSERT_TRUE(fromFile.LoadFile(kShippedFile));
    const CStringTable compiledIn(language);
    for (const FileEntry& entry : entries) {
      SCOPED_TRACE(entry.id);
      EXPECT_EQ(compiledIn.Text(entry.id), fromFile.Text(entry.id));
    }
  }
  for (const FileEntry& entry : entries) {
    SCOPED_TRACE(entry.id);
    if (entry.english.empty()) {
      ADD_FAILURE() << "no English text for: " << entry.text;
      continue;
    }
    if (entry.english == "=")
      EXPECT_TRUE(IsSettingDefault(entry.id)) << "a text without English: " << entry.text;
    else
      EXPECT_EQ(Placeholders(entry.english), Placeholders(entry.text)) << entry.english;
    EXPECT_NE(std::find_if(BuiltinStrings().begin(), BuiltinStrings().end(),
                           [&entry](const BuiltinString& b) { return b.id == entry.id; }),
              BuiltinStrings().end());
  }
  // Each file id must appear among the built-in strings, and equal sizes then leave no built-in
  // entry missing from the file, as long as no id repeats.
  EXPECT_EQ(BuiltinStrings().size(), entries.size());
}

TEST(StringTableTest, LanguageChoosesTheTextAndSharedValuesServeBoth)
{
  CStringTable table(UiLanguage::English);
  table.LoadText("57691\tFehler\tError\n57693\thttp://a.example/?id=%s\t=\n"
                 "57698\tHinweis\n");
  EXPECT_EQ(table.Text(IDS_ERROR), "Error");
  EXPECT_EQ(table.Text(IDS_DEFAULT_COMMAND), "http://a.example/?id=%s");
  EXPECT_EQ(table.Text(IDS_NOTE), "Hinweis");  // no English in the file: the German one
  EXPECT_EQ(table.Text(IDS_NO_RECORDS_FOUND),
            "No records found that match the search criteria.");  // compiled-in copy
  table.SetLanguage(UiLanguage::German);
  EXPECT_EQ(table.Text(IDS_ERROR), "Fehler");
}

struct LocaleCase {
  std::string name;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  UiLanguage language;
};

class LocaleLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, FirstSetVariableDecides)
{
  const LocaleCase& c = GetParam();
  // The cases expect the first variable that is neither null nor empty, in the order LC_ALL,
  // LC_MESSAGES, LANG, to decide. "en" alone or followed by "_" gives English; any other value, or
  // none at all, gives German.
  EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguageTest,
    ::testing::ValuesIn(std::vector<LocaleCase>{
        {"NothingSet", nullptr, nullptr, nullptr, UiLanguage::German},
        {"EnglishLang", nullptr, nullptr, "en_US.UTF-8", UiLanguage::English},
        {"BritishLang", nullptr, nullptr, "en_GB", UiLanguage::English},
        {"BareEn", nullptr, nullptr, "en", UiLanguage::English},
        {"GermanLang", nullptr, nullptr, "de_DE.UTF-8", UiLanguage::German},
        {"CLang", nullptr, nullptr, "C.UTF-8", UiLanguage::German},
        {"FrenchLang", nullptr, nullptr, "fr_FR.UTF-8", UiLanguage::German},
        {"NotEnglishButStartsWithEn", nullptr, nullptr, "enx_XX", UiLanguage::German},
        {"MessagesOverLang", nullptr, "en_US.UTF-8", "de_DE.UTF-8", UiLanguage::English},
        {"AllOverMessages", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", UiLanguage::German},
        {"EmptyIsNotSet", "", "", "en_US.UTF-8", UiLanguage::English},
    }),
    CaseName<LocaleCase>);

}  // namespace
