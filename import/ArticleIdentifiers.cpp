/*
 * Cuts typed input at blanks, tabs, line breaks, commas and semicolons, and lets Identify classify
 * each piece. Identify checks in this order: PubMed link, doi.org link, bare DOI, then anything
 * else as a PMID. After a DOI, the reader may glue on pieces that follow a comma or semicolon,
 * using StartsIdentifier to decide where a new identifier begins. Matching is done on a lowercased
 * copy, but values are always taken from the original text.
 */
#include "import/ArticleIdentifiers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kSeparators = " \t\r\n,;";

constexpr std::array<std::string_view, 2> kPubMedPaths = {"pubmed.ncbi.nlm.nih.gov/",
                                                          "ncbi.nlm.nih.gov/pubmed/"};
constexpr std::array<std::string_view, 2> kDoiHosts = {"doi.org/", "dx.doi.org/"};

// std::tolower maps each byte to one byte, so the copy has the same length as the original. That
// lets After use a position found in the copy as a position in the token.
std::string Lower(std::string_view text)
{
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
  return text.substr(0, prefix.size()) == prefix;
}

// Returns the leading run of digits, which is empty when the text does not start with a digit.
std::string_view Digits(std::string_view text)
{
  std::size_t end = 0;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
    ++end;
  return text.substr(0, end);
}

// The text after `marker` in `token`, compared without case; false when the
// token does not hold the marker.
bool After(std::string_view token, std::string_view marker, std::string_view& rest)
{
  const std::size_t at = Lower(token).find(marker);
  if (at == std::string::npos)
    return false;
  rest = token.substr(at + marker.size());
  return true;
}

// What one token names; false for a bare "PMID:" that names nothing.
bool Identify(std::string_view token, ArticleIdentifier& id)
{
  // "pmid:" has five characters, and it matches in any case. A bare "PMID:" leaves an empty token,
  // which is rejected.
  if (StartsWith(Lower(token), "pmid:"))
    token = token.substr(5);
  if (token.empty())
    return false;
  std::string_view rest;
  for (const std::string_view path : kPubMedPaths) {
    if (After(token, path, rest) && !Digits(rest).empty()) {
      id = {ArticleIdentifier::Kind::Pmid, std::string(Digits(rest))};
      return true;
    }
  }
  for (const std::string_view host : kDoiHosts) {
    if (After(token, host, rest) && StartsWith(rest, "10.")) {
      id = {ArticleIdentifier::Kind::Doi, std::string(rest)};
      return true;
    }
  }
  // "10.5" has no slash, so it is not a DOI and falls through to be read as a PMID.
  if (StartsWith(token, "10.") && token.find('/') != std::string_view::npos) {
    id = {ArticleIdentifier::Kind::Doi, std::string(token)};
    return true;
  }
  id = {ArticleIdentifier::Kind::Pmid, std::string(token)};
  return true;
}

// True when `token` plainly starts an identifier of its own.
bool StartsIdentifier(std::string_view token)
{
  const std::string lower = Lower(token);
  return Digits(token).size() == token.size() || StartsWith(lower, "10.") ||
         StartsWith(lower, "pmid:") || StartsWith(lower, "http") ||
         lower.find("doi.org/") != std::string::npos ||
         lower.find("ncbi.nlm.nih.gov/") != std::string::npos;
}

}  // namespace

std::vector<ArticleIdentifier> ReadArticleIdentifiers(std::string_view input)
{
  std::vector<ArticleIdentifier> ids;
  std::size_t pos = input.find_first_not_of(kSeparators);
  while (pos != std::string_view::npos) {
    // When no separator follows, npos is clamped to the input's end.
    std::size_t end = std::min(input.find_first_of(kSeparators, pos), input.size());
    ArticleIdentifier id;
    if (!Identify(input.substr(pos, end - pos), id)) {
      pos = input.find_first_not_of(kSeparators, end);
      continue;
    }
    // DOIs may hold "," or ";" ("...CO;2-4"): such a piece goes on the DOI
    // unless what follows it is an identifier of its own.
    while (id.kind == ArticleIdentifier::Kind::Doi && end < input.size() &&
           (input[end] == ',' || input[end] == ';')) {
      // Take "10.1000/x;2-4, 123". The piece "2-4" is glued on, giving "10.1000/x;2-4". The next
      // piece after the comma is empty because a blank follows it, so the loop stops and "123" is
      // read on its own.
      const std::size_t nextEnd = std::min(input.find_first_of(kSeparators, end + 1), input.size());
      const std::string_view next = input.substr(end + 1, nextEnd - end - 1);
      if (next.empty() || StartsIdentifier(next))
        break;
      id.value += input.substr(end, nextEnd - end);
      end = nextEnd;
    }
    ids.push_back(std::move(id));
    pos = input.find_first_not_of(kSeparators, end);
  }
  // Identifiers come out in input order, and duplicates are kept.
  return ids;
}
