#include "platform/BuiltinStrings.h"
#include "platform/StringTable.h"
#include "platform/UiLanguage.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class StringTableTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    StringTable::LoadText("");
    StringTable::SetLanguage(UiLanguage::German);
  }
};

TEST_F(StringTableTest, ShippedFileHoldsEveryCompiledInEntry)
{
  ASSERT_TRUE(StringTable::LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt"));
  std::string text;
  ASSERT_TRUE(StringTable::TryLoad(IDS_ERROR, text));
  EXPECT_EQ(text, "Fehler");
  ASSERT_TRUE(StringTable::TryLoad(IDS_SAVE_RECORD_QUESTION, text));
  EXPECT_EQ(text, "Soll der Datensatz gespeichert werden?\n(Die Zieldatei wird dabei verändert!)");
  ASSERT_TRUE(StringTable::TryLoad(IDS_SEARCH_AUTHORS_TIP, text));
  EXPECT_EQ(text, "mehrere Autoren mit \"&&\" trennen");
}

TEST_F(StringTableTest, EntryMissingOrEmptyAtRunTimeFallsBackToCompiledInCopy)
{
  StringTable::LoadText("57691\tError (edited)\n57695\t\n");
  EXPECT_EQ(LoadResString(IDS_ERROR), "Error (edited)");
  EXPECT_EQ(LoadResString(IDS_NO_RECORDS_FOUND),
            "Keine Datensätze gefunden, die den Suchkriterien entsprechen.");
  EXPECT_EQ(LoadResString(IDS_OPEN_FAILED), "Fehler beim Öffnen von \"%s\".");
  std::string text = "unchanged";
  EXPECT_FALSE(StringTable::TryLoad(IDS_NO_RECORDS_FOUND, text));
  EXPECT_EQ(text, "unchanged");
}

TEST_F(StringTableTest, UnreadableFileLeavesOnlyCompiledInCopy)
{
  EXPECT_FALSE(StringTable::LoadFile("/nonexistent/strings.txt"));
  EXPECT_EQ(LoadResString(IDS_NOTE), "Hinweis");
  EXPECT_EQ(LoadResString(IDS_DEFAULT_START_AUTHOR + 9), "<Item Name=\"PubDate\" Type=\"Date\">");
  EXPECT_EQ(LoadResString(4242), "");
}

TEST_F(StringTableTest, MalformedLinesAndCrLfAreTolerated)
{
  StringTable::LoadText(
      "# comment\r\nno tab here\r\nx\tnot a number\r\n57698\tNote\\twith\\\\escapes\r\n");
  EXPECT_EQ(LoadResString(IDS_NOTE), "Note\twith\\escapes");
}

}  // namespace

namespace {

// ---- English beside German ------------------------------------------------

struct FileEntry {
  unsigned id = 0;
  std::string text;
  std::string english;
};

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
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%')
      found += text[++i] == '%' ? "" : std::string("%") + text[i];
  return found;
}

bool IsSettingDefault(unsigned id)
{
  return (id >= IDS_DEFAULT_END_AUTHOR && id < IDS_DEFAULT_END_AUTHOR + 10) ||
         (id >= IDS_DEFAULT_START_AUTHOR && id < IDS_DEFAULT_START_AUTHOR + 10) ||
         id == IDS_DEFAULT_COMMAND || id == IDS_DEFAULT_COMMAND_SEARCH ||
         id == IDS_DEFAULT_COMMAND_URL;
}

// Each text has its English version with the same placeholders; only the
// settings' default values (markers, addresses) are the same in every
// language. The compiled-in copy holds the file's entries in both languages.
TEST_F(StringTableTest, EveryShippedEntryHasItsEnglishTextAndTheCompiledInCopyAgrees)
{
  const std::vector<FileEntry> entries = ShippedEntries();
  ASSERT_FALSE(entries.empty());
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

    const auto builtin =
        std::find_if(BuiltinStrings().begin(), BuiltinStrings().end(),
                     [&entry](const BuiltinString& b) { return b.id == entry.id; });
    ASSERT_NE(builtin, BuiltinStrings().end());
    StringTable::LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt");
    for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
      StringTable::SetLanguage(language);
      const std::string fromFile = LoadResString(entry.id);
      StringTable::LoadText("");
      EXPECT_EQ(LoadResString(entry.id), fromFile);
      StringTable::LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt");
    }
  }
  EXPECT_EQ(BuiltinStrings().size(), entries.size());
}

TEST_F(StringTableTest, LanguageChoosesTheTextAndSharedValuesServeBoth)
{
  StringTable::LoadText("57691\tFehler\tError\n57693\thttp://a.example/?id=%s\t=\n"
                        "57698\tHinweis\n");
  StringTable::SetLanguage(UiLanguage::English);
  EXPECT_EQ(LoadResString(IDS_ERROR), "Error");
  EXPECT_EQ(LoadResString(IDS_DEFAULT_COMMAND), "http://a.example/?id=%s");
  EXPECT_EQ(LoadResString(IDS_NOTE), "Hinweis");  // no English in the file: the German one
  EXPECT_EQ(LoadResString(IDS_NO_RECORDS_FOUND),
            "No records found that match the search criteria.");  // compiled-in copy
  StringTable::SetLanguage(UiLanguage::German);
  EXPECT_EQ(LoadResString(IDS_ERROR), "Fehler");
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
