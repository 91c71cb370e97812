#include "core/TargetArticles.h"

#include "import/TextFile.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

bool IsWordByte(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

CTargetArticles::CTargetArticles(std::string text) : m_text(std::move(text)) {}

CTargetArticles CTargetArticles::Read(const std::string& path)
{
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    bytes.clear();
  return CTargetArticles(std::move(bytes));
}

bool CTargetArticles::Holds(const std::string& pmid, const std::string& doi) const
{
  for (const std::string* word : {&pmid, &doi}) {
    if (word->empty())
      continue;
    if (HoldsWord(*word))
      return true;
  }
  return false;
}

void CTargetArticles::Add(const std::vector<std::string>& words)
{
  for (const std::string& word : words)
    if (!word.empty())
      m_text += "\n" + word + "\n";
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
    const bool startsWord =
        at == m_text.begin() || !IsWordByte(*(at - 1)) || !IsWordByte(word.front());
    const bool endsWord = after == m_text.end() || !IsWordByte(*after) || !IsWordByte(word.back());
    if (startsWord && endsWord)
      return true;
    ++at;
  }
}
