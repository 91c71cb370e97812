#include "platform/StringTable.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

// The source file's entries as written there, read line by line without the
// table's own code: the number and the text with its escapes spelled out.
std::vector<std::pair<unsigned, std::string>> SourceEntries()
{
  std::vector<std::pair<unsigned, std::string>> entries;
  std::istringstream lines(ReadBytes(LEXORIA_SOURCE_DIR "/resources/strings.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    const std::size_t tab = line.find('\t');
    std::string text;
    for (std::size_t i = tab + 1; i < line.size(); ++i) {
      if (line[i] != '\\' || i + 1 == line.size()) {
        text += line[i];
        continue;
      }
      const char escaped = line[++i];
      text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    entries.emplace_back(static_cast<unsigned>(std::stoul(line.substr(0, tab))), text);
  }
  return entries;
}

class StringTableTest : public ::testing::Test {
protected:
  void TearDown() override { InstallStringTable(nullptr); }
};

// Every entry reaches the program unchanged by both roads: the shipped file
// and the compiled-in copy (quotes, backslashes, escapes and UTF-8 intact).
TEST_F(StringTableTest, EveryEntryOfTheSourceComesBackByBothRoads)
{
  const auto entries = SourceEntries();
  ASSERT_GT(entries.size(), 50u);
  CStringTable shipped;
  ASSERT_TRUE(shipped.LoadFile(LEXORIA_BIN_DIR "/../share/lexoria/strings.txt"));

  for (const auto& [id, text] : entries) {
    std::string loaded;
    EXPECT_TRUE(shipped.TryLoad(id, loaded)) << id;
    EXPECT_EQ(loaded, text) << id;
    InstallStringTable(&shipped);
    EXPECT_EQ(LoadResString(id), text) << id;
    InstallStringTable(nullptr);
    EXPECT_EQ(LoadResString(id), text) << id << " (compiled in)";
  }
}

TEST_F(StringTableTest, EntryMissingOrEmptyAtRunTimeFallsBackToCompiledInCopy)
{
  CStringTable edited;
  edited.LoadText("57691\tError (edited)\n57695\t\n");
  InstallStringTable(&edited);
  EXPECT_EQ(LoadResString(IDS_ERROR), "Error (edited)");
  EXPECT_EQ(LoadResString(IDS_NO_RECORDS_FOUND),
            "Keine Datensätze gefunden, die den Suchkriterien entsprechen.");
  EXPECT_EQ(LoadResString(IDS_OPEN_FAILED), "Fehler beim Öffnen von \"%s\".");
  std::string text = "unchanged";
  EXPECT_FALSE(edited.TryLoad(IDS_NO_RECORDS_FOUND, text));
  EXPECT_EQ(text, "unchanged");
}

TEST_F(StringTableTest, UnreadableFileLeavesOnlyCompiledInCopy)
{
  CStringTable table;
  table.LoadText("57698\tNote\n");
  EXPECT_FALSE(table.LoadFile("/nonexistent/strings.txt"));
  std::string text;
  EXPECT_FALSE(table.TryLoad(IDS_NOTE, text));
  InstallStringTable(&table);
  EXPECT_EQ(LoadResString(IDS_NOTE), "Hinweis");
  EXPECT_EQ(LoadResString(IDS_DEFAULT_START_AUTHOR + 9), "<Item Name=\"PubDate\" Type=\"Date\">");
  EXPECT_EQ(LoadResString(4242), "");
}

TEST_F(StringTableTest, MalformedLinesAndCrLfAreTolerated)
{
  CStringTable table;
  table.LoadText("# comment\r\nno tab here\r\nx\tnot a number\r\n57698\tNote\\twith\\\\escapes\r\n");
  std::string text;
  ASSERT_TRUE(table.TryLoad(IDS_NOTE, text));
  EXPECT_EQ(text, "Note\twith\\escapes");
}

}  // namespace
