#pragma once

#include "tests/support/ReadAllRecords.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <cstddef>
#include <string>
#include <vector>

// A template that gives one line per record: its title and its link.
constexpr const char* kTitleAndUrlTemplate =
    "<BeginSeparator> and <EndSeparator>\n<BeginTemplate>###TI###|###URL###\n<EndTemplate>\n";
constexpr const char* kThreeRecords = "synthesisr_PubMed_example_3records.txt";
constexpr const char* kOneRecord = "zotero_MEDLINEnbib_case4_pmid25744111.txt";

// What the entries of the Medline fixture's records at `indexes` look like
// through kTitleAndUrlTemplate.
inline std::string EntriesOf(const std::string& fixture, const std::vector<std::size_t>& indexes)
{
  const std::vector<SourceRecord> records =
      ReadAllMedlineRecords(ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/" + fixture));
  std::string entries;
  for (const std::size_t i : indexes)
    entries += records.at(i).record.m_strTitle + "|" + records.at(i).record.m_strURL + "\n";
  return entries;
}
