#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts a Medline file into its records. A record begins at a line that
// starts with "PMID- "; text before the first such line belongs to the first
// record. A text without any such line is one record. The pieces, joined,
// give the text back byte for byte.
std::vector<std::string_view> SplitMedlineRecords(std::string_view text);

// The DOI of a Medline record: the value of its first "AID" line marked
// "[doi]", else of its first "LID" line marked so; "" without either.
std::string MedlineDoi(std::string_view record);

// Finds the DOI of a record as MedlineDoi does, handed one line at a time
// (without its line feed), so that a reader going over the lines anyway
// needs no pass of its own.
class CMedlineDoiFinder {
public:
  void Line(std::string_view line);
  // True once an "AID" line gave a DOI: no later line changes it.
  bool Found() const { return !m_aid.empty(); }
  std::string Doi() const { return m_aid.empty() ? m_lid : m_aid; }

private:
  std::string m_aid;  // of the first "AID" line marked "[doi]"
  std::string m_lid;  // of the first "LID" line marked so
};

// The value of the record's first "PMID- " line; "" without one.
std::string MedlinePmid(std::string_view record);
