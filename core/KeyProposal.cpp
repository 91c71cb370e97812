/*
 * Proposes a cite key that the target text does not yet hold. Both the key and the text are
 * lowered, and HoldsWord looks for the key bounded by non-word bytes. When it is found, suffixes
 * from Suffix are tried in order until the first one whose key is absent.
 */
#include "core/KeyProposal.h"

#include "record/AsciiCase.h"

namespace {

// Letters, digits and the bytes of UTF-8 letters continue a word.
bool IsWordByte(char c)
{
  const auto byte = static_cast<unsigned char>(c);
  // A byte from 0x80 up counts as a word byte, so a key directly followed by a UTF-8 letter is not
  // a whole word.
  return byte >= 0x80 || (c >= '0' && c <= '9') || (LowerAscii(c) >= 'a' && LowerAscii(c) <= 'z') ||
         c == '_';
}

std::string Lowered(std::string_view text)
{
  std::string lowered(text);
  for (char& c : lowered)
    c = LowerAscii(c);
  return lowered;
}

bool HoldsWord(std::string_view lowered, std::string_view word)
{
  // The search goes on from at + 1, so a match inside a longer word does not hide a later
  // whole-word one.
  for (std::size_t at = lowered.find(word); at != std::string_view::npos;
       at = lowered.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !IsWordByte(lowered[at - 1])) &&
        (after == lowered.size() || !IsWordByte(lowered[after])))
      return true;
  }
  return false;
}

// a, b, ..., z, aa, ab, ...: the `index`-th suffix, counted from 0.
std::string Suffix(std::size_t index)
{
  std::string suffix;
  // Index 0 becomes 1, which gives "a". Index 26 becomes 27, which gives 'a' with 1 left over and
  // then another 'a', so "aa".
  for (++index; index > 0; index = (index - 1) / 26)
    suffix.insert(suffix.begin(), static_cast<char>('a' + (index - 1) % 26));
  return suffix;
}

}  // namespace

std::string ProposeFreeKey(const std::string& key, std::string_view targetText)
{
  if (key.empty())
    return key;
  const std::string lowered = Lowered(targetText);
  const std::string lowKey = Lowered(key);
  if (!HoldsWord(lowered, lowKey))
    return key;
  for (std::size_t index = 0;; ++index) {
    const std::string suffix = Suffix(index);
    if (!HoldsWord(lowered, lowKey + suffix))
      return key + suffix;
  }
}
