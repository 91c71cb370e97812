#pragma once

#include <string>
#include <string_view>

// The cite key to propose for an entry that goes into a file holding
// `targetText`: the key itself when the text does not hold it as a whole
// word (letter case aside, as BibTeX compares keys), else the key followed by
// the first of a, b, ..., z, aa, ab, ... that it does not hold.
std::string ProposeFreeKey(const std::string& key, std::string_view targetText);
