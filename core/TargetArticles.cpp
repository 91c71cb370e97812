#include "core/TargetArticles.h"

#include "import/TextFile.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

namespace {

bool IsWordByte(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// ASCII letters in lower case, every other byte as it is; a table, since
// std::tolower asks the locale on every call.
constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> folded{};
  for (std::size_t c = 0; c < folded.size(); ++c)
    folded[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded;
}();

unsigned char FoldCase(char c)
{
  return kFolded[static_cast<unsigned char>(c)];
}

bool IsLetter(char c)
{
  const unsigned char folded = FoldCase(c);
  return folded >= 'a' && folded <= 'z';
}

// Where `word` next stands in `text` from `from` on, byte for byte.
std::size_t FindExact(const std::string& text, std::string_view word, std::size_t from)
{
  if (from > text.size())
    return std::string::npos;
#if defined(__GLIBC__) || defined(__APPLE__)
  // memmem reads a 10 MB target several times faster than string::find,
  // which stops at each place of the word's first byte, frequent in numbers.
  const void* found = memmem(text.data() + from, text.size() - from, word.data(), word.size());
  return found == nullptr ? std::string::npos
                          : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
#else
  return std::string_view(text).find(word, from);
#endif
}

// Where `word` next stands in `text` from `from` on, ASCII letters compared
// without case; npos when nowhere. The word's lead up to its first letter
// (a DOI's "10.1056/") is found byte for byte, the rest compared folded.
std::size_t FindFolded(const std::string& text, const std::string& word, std::size_t from)
{
  std::size_t lead = 0;
  while (lead < word.size() && !IsLetter(word[lead]))
    ++lead;
  const std::string_view leadText = std::string_view(word).substr(0, lead);
  for (std::size_t at = from;; ++at) {
    at = lead > 0 ? FindExact(text, leadText, at) : at;
    if (at == std::string::npos || at + word.size() > text.size())
      return std::string::npos;
    std::size_t i = lead;
    while (i < word.size() && FoldCase(text[at + i]) == FoldCase(word[i]))
      ++i;
    if (i == word.size())
      return at;
  }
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
