#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The records of a Medline export cut as a reader would cut them by hand: at
// every line feed that a "PMID- " line follows, but the first one's.
inline std::vector<std::string> CutMedlineByHand(const std::string& text)
{
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t at = text.find("\nPMID- ", text.find("PMID- ") + 1); at != std::string::npos;
       at = text.find("\nPMID- ", at + 1)) {
    records.push_back(text.substr(start, at + 1 - start));
    start = at + 1;
  }
  records.push_back(text.substr(start));
  return records;
}
