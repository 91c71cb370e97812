#include "core/TargetArticles.h"

#include "import/TextFile.h"

#include <array>
#include <cctype>
#include <algorithm>
#include <functional>

namespace {

bool IsWordByte(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

unsigned char FoldCase(char c)
{
  return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

// Where `word` next stands in `text` from `from` on, ASCII letters compared
// without case; npos when nowhere. Horspool's skip over case-folded bytes,
// so that a 10 MB target is read in a few milliseconds.
std::size_t FindFolded(const std::string& text, const std::string& word, std::size_t from)
{
  const std::size_t length = word.size();
  if (length == 0 || text.size() < length)
    return std::string::npos;
  std::array<std::size_t, 256> skip;
  skip.fill(length);
  for (std::size_t i = 0; i + 1 < length; ++i) {
    const unsigned char c = FoldCase(word[i]);
    skip[c] = length - 1 - i;
    skip[static_cast<unsigned char>(std::toupper(c))] = length - 1 - i;
  }
  const unsigned char last = FoldCase(word.back());
  for (std::size_t at = from; at + length <= text.size();) {
    const char tail = text[at + length - 1];
    if (FoldCase(tail) == last) {
      std::size_t i = 0;
      while (i + 1 < length && FoldCase(text[at + i]) == FoldCase(word[i]))
        ++i;
      if (i + 1 == length)
        return at;
    }
    at += skip[static_cast<unsigned char>(tail)];
  }
  return std::string::npos;
}

// Where `word` next stands in `text` from `from` on, byte for byte.
std::size_t FindExact(const std::string& text, const std::string& word, std::size_t from)
{
  const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
  const auto at =
      std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), searcher);
  return at == text.end() ? std::string::npos : static_cast<std::size_t>(at - text.begin());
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
  // DOIs do not tell case apart: "10.1056/NEJMoa2034577" is "10.1056/nejmoa2034577".
  return (!pmid.empty() && HoldsWord(pmid, false)) || (!doi.empty() && HoldsWord(doi, true));
}

void CTargetArticles::Add(const std::vector<std::string>& words)
{
  for (const std::string& word : words)
    if (!word.empty())
      m_text += "\n" + word + "\n";
}

bool CTargetArticles::HoldsWord(const std::string& word, bool anyCase) const
{
  // A word is bounded by bytes that cannot continue it: "12345" is not in
  // "123456", nor "10.1/ab" in "10.1/abc"; "{10.1/ab}" and "pmid:123" hold theirs.
  for (std::size_t at = 0;; ++at) {
    at = anyCase ? FindFolded(m_text, word, at) : FindExact(m_text, word, at);
    if (at == std::string::npos)
      return false;
    const std::size_t after = at + word.size();
    const bool startsWord = at == 0 || !IsWordByte(m_text[at - 1]) || !IsWordByte(word.front());
    const bool endsWord =
        after == m_text.size() || !IsWordByte(m_text[after]) || !IsWordByte(word.back());
    if (startsWord && endsWord)
      return true;
  }
}
