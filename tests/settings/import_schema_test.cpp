/*
 * Checks CImportSchema, a set of 23 start and end markers and command templates. Its defaults come
 * from the string table: the shipped file, edited text or the compiled-in copy. Load reads each
 * key from the "Schema" section of a profile store in a fixed order and replaces a default only
 * when the key is present. Save writes every key in that same order. Member maps each key name to
 * its own distinct field.
 */
#include "settings/ImportSchema.h"

#include "platform/MemoryProfileStore.h"
#include "platform/StringTable.h"
#include "tests/support/ScopedStringTable.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The keys are listed in the order Load reads and Save writes them: the ten End markers, then the
// ten Start markers, then the three commands, each group alphabetical.
const std::vector<std::pair<std::string, std::string>> kDefaults = {
    {"EndAuthor", "</Item>"},
    {"EndIssue", "</Item>"},
    {"EndJournal", "</Item>"},
    {"EndLanguage", "</Item>"},
    {"EndNote", "</Item>"},
    {"EndPages", "</Item>"},
    {"EndTitle", "</Item>"},
    {"EndURL", "</Item>"},
    {"EndVolume", "</Item>"},
    {"EndYear", "</Item>"},
    {"StartAuthor", "<Item Name=\"Author\" Type=\"String\">"},
    {"StartIssue", "<Item Name=\"Issue\" Type=\"String\">"},
    {"StartJournal", "<Item Name=\"Source\" Type=\"String\">"},
    {"StartLanguage", "<Item Name=\"Lang\" Type=\"String\">"},
    {"StartNote", "<Item Name=\"pubmed\" Type=\"String\">"},
    {"StartPages", "<Item Name=\"Pages\" Type=\"String\">"},
    {"StartTitle", "<Item Name=\"Title\" Type=\"String\">"},
    {"StartURL", "<Item Name=\"doi\" Type=\"String\">"},
    {"StartVolume", "<Item Name=\"Volume\" Type=\"String\">"},
    {"StartYear", "<Item Name=\"PubDate\" Type=\"Date\">"},
    {"Command",
     "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esummary.fcgi?db=pubmed&id=%s&retmode=xml"},
    {"CommandSearch",
     "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?db=pubmed&term=%s"},
    {"CommandURL",
     "https://www.ncbi.nlm.nih.gov/entrez/query.fcgi?cmd=Retrieve&db=pubmed&dopt=Abstract&list_uids=%s"},
};

std::vector<std::string> SchemaWrites()
{
  // Builds "Schema/<key>" in kDefaults order; it serves as the expected log for both the reads of
  // Load and the writes of Save.
  std::vector<std::string> writes;
  for (const auto& [key, value] : kDefaults)
    writes.push_back("Schema/" + key);
  return writes;
}

// Records the keys in the order they are read.
class CReadRecordingStore : public CMemoryProfileStore {
public:
  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& fallback) override
  {
    m_reads.push_back(section + "/" + key);
    return CMemoryProfileStore::GetProfileString(section, key, fallback);
  }
  std::vector<std::string> m_reads;
};

class ImportSchemaTest : public ::testing::Test {
protected:
  // Tests change the defaults by loading text into this table, which SetDefaults then reads.
  CScopedStringTable m_strings;

  static void ExpectDefaults(CImportSchema& schema)
  {
    for (const auto& [key, value] : kDefaults) {
      // ASSERT stops at the first unknown key, so the dereference below never sees a null pointer.
      ASSERT_NE(schema.Member(key), nullptr) << key;
      EXPECT_EQ(*schema.Member(key), value) << key;
    }
  }
};

TEST_F(ImportSchemaTest, DefaultsComeFromTheShippedTableOrTheCompiledInCopy)
{
  ASSERT_TRUE(m_strings.Table().LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt"));
  CImportSchema fromFile;
  fromFile.SetDefaults();
  ExpectDefaults(fromFile);

  // An empty text leaves no loaded entries, so every default must now come from the compiled-in
  // copy.
  m_strings.Table().LoadText("");
  CImportSchema compiledIn;
  compiledIn.SetDefaults();
  ExpectDefaults(compiledIn);
}

TEST_F(ImportSchemaTest, DefaultsFollowAnEditedStringTable)
{
  // Only the command and the start-author entries are replaced; the end-author marker keeps its
  // compiled-in value.
  m_strings.Table().LoadText("57693\thttp://mirror.example/esummary?id=%s\n57676\t<Author>\n");
  CImportSchema schema;
  schema.SetDefaults();
  EXPECT_EQ(schema.m_strCommand, "http://mirror.example/esummary?id=%s");
  EXPECT_EQ(schema.m_strStartAuthor, "<Author>");
  EXPECT_EQ(schema.m_strEndAuthor, "</Item>");
}

TEST_F(ImportSchemaTest, EmptyStoreKeepsDefaultsAndReadsKeysInOrder)
{
  CReadRecordingStore store;
  CImportSchema schema;
  schema.SetDefaults();
  schema.Load(store);
  ExpectDefaults(schema);
  // Even with nothing stored, Load asks for each of the 23 keys exactly once, in kDefaults order.
  EXPECT_EQ(store.m_reads, SchemaWrites());
}

TEST_F(ImportSchemaTest, PresentKeyReplacesDefaultEvenWhenEmpty)
{
  CMemoryProfileStore store;
  store.m_values[{"Schema", "StartTitle"}] = "";
  store.m_values[{"Schema", "Command"}] = "http://127.0.0.1:8080/s?id=%s";
  store.m_values[{"Schema", "EndYear"}] = "not < validated \"at all\"";
  // An empty stored value still overrides its default, and values are taken without any checking.
  // The same key under another section is ignored.
  store.m_values[{"Settings", "StartAuthor"}] = "another section's key";
  CImportSchema schema;
  schema.SetDefaults();
  schema.Load(store);
  EXPECT_EQ(schema.m_strStartTitle, "");
  EXPECT_EQ(schema.m_strCommand, "http://127.0.0.1:8080/s?id=%s");
  EXPECT_EQ(schema.m_strEndYear, "not < validated \"at all\"");
  EXPECT_EQ(schema.m_strStartAuthor, "<Item Name=\"Author\" Type=\"String\">");
}

TEST_F(ImportSchemaTest, SaveWritesAll23KeysInOrderAndLoadsBackUnchanged)
{
  CImportSchema saved;
  int n = 0;
  for (const std::string& key : CImportSchema::KeyNames())
    *saved.Member(key) = key + " value " + std::to_string(n++);
  // One empty value shows that Save writes empty strings and that Load takes them back instead of
  // keeping the default.
  saved.m_strEndNote = "";

  CMemoryProfileStore store;
  saved.Save(store);
  EXPECT_EQ(store.m_writes, SchemaWrites());

  CImportSchema loaded;
  loaded.SetDefaults();
  loaded.Load(store);
  for (const std::string& key : CImportSchema::KeyNames())
    EXPECT_EQ(*loaded.Member(key), *saved.Member(key)) << key;
}

TEST_F(ImportSchemaTest, EveryKeyNamesItsOwnMember)
{
  CImportSchema schema;
  std::vector<std::string*> members;
  for (const std::string& key : CImportSchema::KeyNames()) {
    std::string* member = schema.Member(key);
    ASSERT_NE(member, nullptr) << key;
    EXPECT_EQ(std::count(members.begin(), members.end(), member), 0) << key;
    members.push_back(member);
  }
  // Lookup needs the exact key name, case included; a bare field name such as "Title" is not a
  // key.
  EXPECT_EQ(schema.Member("Title"), nullptr);
  EXPECT_EQ(schema.Member("command"), nullptr);
  EXPECT_EQ(&schema.m_strStartURL, schema.Member("StartURL"));
  EXPECT_EQ(&schema.m_strEndVolume, schema.Member("EndVolume"));
}

}  // namespace
