#include "search/SearchTerm.h"

#include "platform/UrlEncoding.h"

#include <algorithm>
#include <string_view>

namespace {

// Blanks become "+" and "&" becomes "%26" so the term stays one query value.
// '%' and '#' are escaped too, else the server would decode a typed "%" or cut
// the term at a "#"; control bytes and bytes above ASCII are escaped because a
// URL may not carry them raw. Everything else ("+", quotes, brackets) is sent
// as typed, so PubMed's own query syntax still works.
void AppendEncoded(std::string& term, std::string_view text)
{
  static const std::string keep = [] {
    std::string printable(PrintableUrlCharacters());
    std::erase_if(printable, [](char c) { return c == '&' || c == '%' || c == '#'; });
    return printable + ' ';
  }();
  std::string encoded = PercentEncode(text, keep);
  std::replace(encoded.begin(), encoded.end(), ' ', '+');
  term += encoded;
}

}  // namespace

std::string BuildSearchTerm(const CSearchCriteria& criteria)
{
  // The order of the terms is fixed and differs from the order on screen.
  const struct {
    const std::string& text;
    std::string_view tag;
  } terms[] = {
      {criteria.m_strJournal, "[Jour]"}, {criteria.m_strVolume, "[volume]"},
      {criteria.m_strIssue, "[issue]"},  {criteria.m_strFirstPage, "[page]"},
      {criteria.m_strYear, "[pdat]"},    {criteria.m_strAuthors, "[author]"},
      {criteria.m_strTitleWords, ""},
  };

  std::string term;
  for (const auto& [text, tag] : terms) {
    if (text.empty())
      continue;
    if (!term.empty())
      term += "+AND+";
    AppendEncoded(term, text);
    term += tag;
  }
  return term;
}
