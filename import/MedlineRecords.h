#pragma once

#include "record/ByteStops.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class CArticleRecord;
class CImportTools;

// Cuts a Medline file into its records. A record begins at a line that
// starts with "PMID- "; text before the first such line belongs to the first
// record. A text without any such line is one record. The pieces, joined,
// give the text back byte for byte.
std::vector<std::string_view> SplitMedlineRecords(std::string_view text);

// How many records SplitMedlineRecords cuts `text` into, found in one quick
// pass that cuts nothing, `width` bytes at a step (every width counts alike).
std::size_t CountMedlineRecords(std::string_view text,
                                CByteStops::Width width = CByteStops::Widest());

// The DOI of a Medline record: the value of its first "AID" line marked
// "[doi]", else of its first "LID" line marked so; "" without either.
std::string MedlineDoi(std::string_view record);

// The value of the record's first "PMID- " line; "" without one.
std::string MedlinePmid(std::string_view record);

// Gathers the PMID and the DOI of a record (as MedlinePmid and MedlineDoi
// give them) from its lines, handed in order, each without its line feed:
// a reader that goes over the lines anyway needs no pass of its own for them.
// The results point into the lines.
class CMedlineIdentifiers {
public:
  void Line(std::string_view line)
  {
    // Only the "PMID", "AID" and "LID" lines tell.
    if (line.size() >= 3 &&
        (std::memcmp(line.data(), "PMI", 3) == 0 || std::memcmp(line.data() + 1, "ID", 2) == 0))
      Read(line);
  }

  // The first two bytes of every line Read looks at: a reader may leave
  // out the lines that start otherwise.
  static constexpr std::string_view kLineLeads[] = {"PM", "AI", "LI"};

  std::string_view Pmid() const { return m_pmid; }
  std::string_view Doi() const { return m_aidDoi.empty() ? m_lidDoi : m_aidDoi; }

private:
  void Read(std::string_view line);

  bool m_pmidSeen = false;
  std::string_view m_pmid;
  std::string_view m_aidDoi;
  std::string_view m_lidDoi;
};

// Reads the record of a Medline file that begins at `from` (a record that
// SplitMedlineRecords cuts) as ParseMedline reads that record alone, and
// gathers its PMID and DOI on the same way through its lines. Returns where
// the next record begins, the size of `text` after the last one. `buffer` is
// room to put values together in, handed from record to record.
std::size_t ReadMedlineRecordAt(const CImportTools& tools, std::string_view text, std::size_t from,
                                CArticleRecord& record, const std::string& separator,
                                CMedlineIdentifiers& identifiers, std::string& buffer);
