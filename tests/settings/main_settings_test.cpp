/*
 * Checks that CMainSettings saves and loads through the in-memory profile store. The tests cover
 * an empty store, a full round trip with the exact order of writes, and an import format outside 0
 * and 1.
 */
#include "settings/MainSettings.h"

#include "platform/MemoryProfileStore.h"

#include <gtest/gtest.h>

namespace {

// Compares all five stored fields, so a field that Save or Load skips shows up as a mismatch.
void ExpectSame(const CMainSettings& actual, const CMainSettings& expected)
{
  EXPECT_EQ(actual.m_strExportFile, expected.m_strExportFile);
  EXPECT_EQ(actual.m_strImportFile, expected.m_strImportFile);
  EXPECT_EQ(actual.m_strTemplateFile, expected.m_strTemplateFile);
  EXPECT_EQ(actual.m_strPubMedID, expected.m_strPubMedID);
  EXPECT_EQ(actual.m_nImportFormat, expected.m_nImportFormat);
}

TEST(MainSettingsTest, EmptyStoreGivesEmptyPathsAndPmidMode)
{
  CMemoryProfileStore store;
  CMainSettings settings;
  // Set away from the default, so the comparison shows that loading an empty store still resets
  // the field.
  settings.m_nImportFormat = 1;
  settings.Load(store);
  ExpectSame(settings, CMainSettings());
}

TEST(MainSettingsTest, SaveWritesFiveKeysInOrderAndLoadsBack)
{
  CMainSettings saved;
  saved.m_strExportFile = "/home/u/lit.bib";
  saved.m_strImportFile = "C:\\med\\a b.txt";
  // An empty path must still be written and read back, as the replaced value on the loaded side
  // checks.
  saved.m_strTemplateFile = "";
  // The surrounding blanks must survive the round trip.
  saved.m_strPubMedID = " 12345 ";
  saved.m_nImportFormat = 1;

  CMemoryProfileStore store;
  saved.Save(store);
  EXPECT_EQ(store.m_writes, (std::vector<std::string>{"Settings/ExportFile", "Settings/ImportFile",
                                                      "Settings/TemplateFile", "Settings/PubMedID",
                                                      "Settings/ImportFormat"}));
  // The integer is kept in the store as its decimal text.
  EXPECT_EQ((store.m_values[{"Settings", "ImportFormat"}]), "1");

  CMainSettings loaded;
  loaded.m_strTemplateFile = "replaced by the stored empty value";
  loaded.Load(store);
  ExpectSame(loaded, saved);
}

TEST(MainSettingsTest, SourceChoiceOutsideZeroAndOneIsLoadedUnchanged)
{
  CMemoryProfileStore store;
  // Load takes -7 as stored, without clamping it into the 0 or 1 range.
  store.WriteProfileInt("Settings", "ImportFormat", -7);
  CMainSettings settings;
  settings.Load(store);
  EXPECT_EQ(settings.m_nImportFormat, -7);
}

}  // namespace
