#include "core/EntryCheckSupport.h"
#include "core/EntryChecks.h"

#include "platform/StringTable.h"

#include <cstdio>

// Checks a plain-text entry: valid UTF-8, no control characters besides
// line ends and tabs, and no markup left standing as text.

std::vector<EntryProblem> CheckTextEntries(const std::vector<std::string>& entries)
{
  std::vector<EntryProblem> problems;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const std::string& entry = entries[index];
    for (std::size_t i = 0; i < entry.size(); ++i) {
      const auto byte = static_cast<unsigned char>(entry[i]);
      if ((byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t') || byte == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", byte);
        problems.push_back(Problem(index, IDS_CHECK_CONTROL_CHARACTER, code, SpotAt(entry, i)));
      }
    }
    FindInvalidUtf8(entry, index, problems);
    FindMarkupAsText(entry, index, problems);
  }
  return problems;
}
