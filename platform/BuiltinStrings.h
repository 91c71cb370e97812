#pragma once

#include <string_view>
#include <vector>

// One entry of the table: its German text and its English text (empty when
// the entry is the same in every language).
struct BuiltinString {
  unsigned id;
  std::string_view text;
  std::string_view english;
};

// The compiled-in copy of the string table (generated from resources/strings.txt).
const std::vector<BuiltinString>& BuiltinStrings();
