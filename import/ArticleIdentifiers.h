#pragma once

#include <string>
#include <string_view>
#include <vector>

// One article named in the PMID field: a PubMed identifier, or a DOI that
// still has to be looked up.
struct ArticleIdentifier {
  enum class Kind { Pmid, Doi };
  Kind kind = Kind::Pmid;
  std::string value;  // the PMID (or whatever was typed), or the bare DOI

  bool operator==(const ArticleIdentifier&) const = default;
};

// Reads what a user typed into the PMID field: identifiers separated by
// blanks, commas or semicolons, each a PMID (an optional "PMID:" before it),
// a PubMed link (the PMID is taken from it), a DOI ("10." or a doi.org link)
// or anything else, which is taken as a PMID as typed. A comma or semicolon
// inside a DOI stays in it unless an identifier follows it.
std::vector<ArticleIdentifier> ReadArticleIdentifiers(std::string_view input);
