/*
 * Shared helpers that build a problem from a string-table message, cut an excerpt around a
 * position, name a character by its code, and find inline tags and invalid UTF-8. The Find
 * functions append to the caller's problem vector.
 */
#include "core/EntryCheckSupport.h"

#include "record/FormatString.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string_view>

namespace {

// Bytes taken on each side of the position in an excerpt.
constexpr std::size_t kExcerptReach = 20;

// Moves `at` back to the start of the character it stands in.
std::size_t CharacterStart(const std::string& text, std::size_t at)
{
  // Stops at 0 and at the text's end.
  while (at > 0 && at < text.size() && IsUtf8Continuation(static_cast<unsigned char>(text[at])))
    --at;
  return at;
}

}  // namespace

std::string CharacterName(const std::string& text, std::size_t at)
{
  const Utf8Char c = DecodeUtf8At(text, at);
  char code[16];
  // A byte that does not decode is named by its hex value, as in "\xFF".
  if (!c.valid) {
    std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(text[at]));
    return code;
  }
  std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(c.code));
  return text.substr(at, c.length) + code;
}

EntryProblem Problem(std::size_t entry, unsigned kind, const std::string& value, std::string spot,
                     bool fieldOnly)
{
  return {entry, kind, FormatOneString(LoadResString(kind), value), std::move(spot), fieldOnly};
}

std::string SpotAt(const std::string& text, std::size_t at)
{
  // At 5 in a 100-byte text the excerpt is bytes 0 to 24 with a trailing "…"; both ends are moved
  // back so no UTF-8 character is split.
  const std::size_t from = CharacterStart(text, at > kExcerptReach ? at - kExcerptReach : 0);
  const std::size_t to = CharacterStart(text, std::min(text.size(), at + kExcerptReach));
  std::string excerpt = from > 0 ? "…" : "";
  for (std::size_t i = from; i < to; ++i)
    excerpt += text[i] == '\n' || text[i] == '\r' || text[i] == '\t' ? ' ' : text[i];
  if (to < text.size())
    excerpt += "…";
  return FormatOneString(LoadResString(IDS_CHECK_AT), excerpt);
}

std::size_t InlineMarkupLength(const std::string& text, std::size_t at)
{
  static constexpr std::string_view kTags[] = {"sup", "sub", "i", "b", "u"};
  if (text[at] != '<')
    return 0;
  std::size_t name = at + 1;
  if (name < text.size() && text[name] == '/')
    ++name;
  for (const std::string_view tag : kTags) {
    const std::size_t close = name + tag.size();
    // The name must be followed right away by ">", so "<b class=x>" is not matched.
    if (close >= text.size() || text[close] != '>')
      continue;
    bool same = true;
    for (std::size_t i = 0; i < tag.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(text[name + i])) == tag[i];
    if (same)
      return close + 1 - at;
  }
  return 0;
}

void FindMarkupAsText(const std::string& entry, std::size_t index,
                      std::vector<EntryProblem>& problems)
{
  // Each kind of tag once; its end tag is the same fault.
  std::set<std::string> reported;
  for (std::size_t at = 0; at < entry.size(); ++at)
    if (const std::size_t length = InlineMarkupLength(entry, at)) {
      std::string name = entry.substr(at, length);
      // Dropping "/" and case gives "<i>" and "</I>" one key.
      std::erase(name, '/');
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (reported.insert(name).second)
        problems.push_back(
            Problem(index, IDS_CHECK_MARKUP_AS_TEXT, entry.substr(at, length), SpotAt(entry, at)));
      // Goes on after the tag.
      at += length - 1;
    }
}

void FindInvalidUtf8(const std::string& entry, std::size_t index,
                     std::vector<EntryProblem>& problems)
{
  for (std::size_t at = 0; at < entry.size();) {
    const Utf8Char c = DecodeUtf8At(entry, at);
    if (!c.valid) {
      problems.push_back(Problem(index, IDS_CHECK_INVALID_UTF8, {}, SpotAt(entry, at)));
      // Only the first invalid byte is reported.
      return;
    }
    at += c.length;
  }
}
