#pragma once

#include <string>
#include <string_view>
#include <vector>

// One record of an ESummary answer: the text from "<DocSum>" to its
// "</DocSum>" and the identifier it is about.
struct DocSumPiece {
  std::string id;        // text of its first "<Id>" element; "" when it has none
  std::string document;  // the DocSum element itself, both tags included
};

// Splits an ESummary answer that holds several records (one request for many
// identifiers) into its DocSum elements, in document order, so that each can
// be read with ParseSummary as a document of its own. A DocSum whose end tag
// is missing (an answer cut short) runs to the end of the answer. An answer
// without any DocSum (an error answer) gives no pieces.
std::vector<DocSumPiece> SplitDocSums(std::string_view answer);
