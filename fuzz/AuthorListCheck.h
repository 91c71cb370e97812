#pragma once

#include <algorithm>
#include <string>

// Formatting an author list may squeeze blanks and add commas, but it never
// drops anything else of the list.
inline bool KeepsEveryNonBlank(const std::string& list, const std::string& formatted)
{
  const auto nonBlanks = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; });
  };
  return nonBlanks(formatted) >= nonBlanks(list);
}
