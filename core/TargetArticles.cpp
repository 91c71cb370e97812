#include "core/TargetArticles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

bool IsWordByte(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

CTargetArticles::CTargetArticles(std::string text) : m_text(std::move(text)) {}

CTargetArticles CTargetArticles::Read(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return CTargetArticles();
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return CTargetArticles(std::move(bytes).str());
}

bool CTargetArticles::Holds(const std::string& pmid, const std::string& doi) const
{
  for (const std::string* word : {&pmid, &doi}) {
    if (word->empty())
      continue;
    if (std::find(m_added.begin(), m_added.end(), *word) != m_added.end() || HoldsWord(*word))
      return true;
  }
  return false;
}

void CTargetArticles::Add(const std::string& pmid, const std::string& doi)
{
  for (const std::string* word : {&pmid, &doi})
    if (!word->empty())
      m_added.push_back(*word);
}

bool CTargetArticles::HoldsWord(const std::string& word) const
{
  // A word is bounded by bytes that cannot continue it: "12345" is not in
  // "123456", nor "10.1/ab" in "10.1/abc"; "{10.1/ab}" and "pmid:123" hold theirs.
  const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
  auto at = m_text.begin();
  while (true) {
    at = std::search(at, m_text.end(), searcher);
    if (at == m_text.end())
      return false;
    const auto after = at + static_cast<std::ptrdiff_t>(word.size());
    const bool startsWord = at == m_text.begin() || !IsWordByte(*(at - 1)) ||
                            !IsWordByte(word.front());
    const bool endsWord = after == m_text.end() || !IsWordByte(*after) || !IsWordByte(word.back());
    if (startsWord && endsWord)
      return true;
    ++at;
  }
}
