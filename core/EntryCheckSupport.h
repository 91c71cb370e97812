#pragma once

#include "core/EntryChecks.h"
#include "record/Utf8.h"

#include <string>
#include <vector>

// Helpers that the checks of several formats share.

// The character at `at` as the reader sees it, with its code: "α (U+03B1)".
std::string CharacterName(const std::string& text, std::size_t at);

// The characters of `text` that `select` picks, each named once
// ("α (U+03B1), ≤ (U+2264)"), and where the first of them stands.
struct NamedCharacters {
  std::string names;
  std::size_t first = 0;
};
template <class Select>
NamedCharacters FindCharacters(const std::string& text, Select select)
{
  NamedCharacters found;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8At(text, at);
    const std::string name = CharacterName(text, at);
    if (select(c) && found.names.find(name) == std::string::npos) {
      if (found.names.empty())
        found.first = at;
      found.names += (found.names.empty() ? "" : ", ") + name;
    }
    at += c.length;
  }
  return found;
}

// A problem of `entry` with the string-table message `kind`, `value` in place of its "%s".
EntryProblem Problem(std::size_t entry, unsigned kind, const std::string& value = {},
                     std::string spot = {}, bool fieldOnly = false);

// The text around `at`, so that the user can find the place.
std::string SpotAt(const std::string& text, std::size_t at);

// Length of the inline markup tag (<i> </i> <b> <u> <sup> <sub>, any case)
// that starts at `at`, or 0.
std::size_t InlineMarkupLength(const std::string& text, std::size_t at);

// Adds a problem for each inline markup tag, which in this format would be
// shown as text.
void FindMarkupAsText(const std::string& entry, std::size_t index,
                      std::vector<EntryProblem>& problems);

// Adds a problem for the first byte that is not valid UTF-8, if any.
void FindInvalidUtf8(const std::string& entry, std::size_t index,
                     std::vector<EntryProblem>& problems);
