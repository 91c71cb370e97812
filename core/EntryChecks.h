#pragma once

#include <string>
#include <vector>

// One problem that a format's checks found in the rendered entries.
struct EntryProblem {
  std::size_t entry = 0;  // index of the entry it was found in
  unsigned kind = 0;      // the string-table number of its message
  std::string what;       // the message
  std::string spot;       // the text around the place it was found, or empty
  // A template may do this on purpose (a LaTeX tie, a macro of its own); it
  // is a fault only where a field's text brings it in.
  bool fieldOnly = false;

  bool operator==(const EntryProblem& other) const = default;
};

// The checks of each output format. Each takes the entries in the order in
// which they would be appended to one target file, so that it can also
// compare entries with each other (repeated keys, column counts).
std::vector<EntryProblem> CheckBibTeXEntries(const std::vector<std::string>& entries);
std::vector<EntryProblem> CheckHtmlEntries(const std::vector<std::string>& entries);
std::vector<EntryProblem> CheckCsvEntries(const std::vector<std::string>& entries);
std::vector<EntryProblem> CheckRtfEntries(const std::vector<std::string>& entries);
std::vector<EntryProblem> CheckTextEntries(const std::vector<std::string>& entries);
