/*
 * Checks each RTF entry for balanced braces, for anything outside ASCII and for inline tags that
 * would show as text, adding problems in that order.
 */
#include "core/EntryCheckSupport.h"
#include "core/EntryChecks.h"

#include "platform/StringTable.h"

// Checks an RTF entry: balanced groups, and only ASCII, since an RTF
// reader takes every other byte in the document's code page.

namespace {

void CheckGroups(const std::string& entry, std::size_t index, std::vector<EntryProblem>& problems)
{
  int depth = 0;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '\\') {
      ++i;  // \{ \} \\ are text
    } else if (entry[i] == '{') {
      ++depth;
    } else if (entry[i] == '}' && --depth < 0) {
      // The first "}" with no open "{" ends the group check, so that entry gets no open-group
      // report.
      problems.push_back(Problem(index, IDS_CHECK_CLOSE_WITHOUT_OPEN, {}, SpotAt(entry, i)));
      return;
    }
  }
  // Groups left open are reported once, with no excerpt.
  if (depth > 0)
    problems.push_back(Problem(index, IDS_CHECK_OPEN_NOT_CLOSED));
}

void CheckAscii(const std::string& entry, std::size_t index, std::vector<EntryProblem>& problems)
{
  // Invalid bytes count along with characters from U+0080 up; one problem names each distinct one.
  const NamedCharacters found =
      FindCharacters(entry, [](const Utf8Char& c) { return !c.valid || c.code >= 0x80; });
  if (!found.names.empty())
    problems.push_back(
        Problem(index, IDS_CHECK_NOT_ASCII, found.names, SpotAt(entry, found.first)));
}

}  // namespace

std::vector<EntryProblem> CheckRtfEntries(const std::vector<std::string>& entries)
{
  std::vector<EntryProblem> problems;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    CheckGroups(entries[i], i, problems);
    CheckAscii(entries[i], i, problems);
    FindMarkupAsText(entries[i], i, problems);
  }
  return problems;
}
