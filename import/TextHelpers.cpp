#include "import/ImportTools.h"
#include "import/TextSearch.h"

#include "record/Utf8.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// Single-byte lower-casing: A-Z and the upper-case letters of Windows-1252.
// Every byte keeps its place, so positions in a lowered copy are positions in
// the original.
constexpr std::array<unsigned char, 256> MakeLowerTable()
{
  std::array<unsigned char, 256> table{};
  for (unsigned i = 0; i < 256; ++i)
    table[i] = static_cast<unsigned char>(i);
  for (unsigned c = 'A'; c <= 'Z'; ++c)
    table[c] = static_cast<unsigned char>(c + 0x20);
  for (unsigned c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7)  // the multiplication sign
      table[c] = static_cast<unsigned char>(c + 0x20);
  table[0x8A] = 0x9A;  // S caron
  table[0x8C] = 0x9C;  // OE
  table[0x8E] = 0x9E;  // Z caron
  table[0x9F] = 0xFF;  // Y diaeresis
  return table;
}

constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

bool SameNoCase(const char* a, std::string_view b)
{
  for (std::size_t i = 0; i < b.size(); ++i)
    if (kLower[static_cast<unsigned char>(a[i])] != kLower[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

// For each lowered byte, the bytes that lower to it, lowest first (two at
// most: a third would not compile).
struct LowerSources {
  std::array<char, 2> bytes;
  std::size_t count;
};

constexpr std::array<LowerSources, 256> MakeLowerSources()
{
  std::array<LowerSources, 256> table{};
  for (unsigned c = 0; c < 256; ++c) {
    LowerSources& entry = table[kLower[c]];
    entry.bytes[entry.count++] = static_cast<char>(c);
  }
  return table;
}

constexpr std::array<LowerSources, 256> kLowerSources = MakeLowerSources();

constexpr std::size_t kShortText = 32;

}  // namespace

// memchr jumps to each byte that lowers like the first one of `search`.
std::size_t FindNoCase(std::string_view text, std::string_view search)
{
  if (search.empty())
    return 0;
  if (search.size() > text.size())
    return std::string_view::npos;
  const std::size_t last = text.size() - search.size();  // the last possible start
  // A short text is cheaper compared at each place than searched with calls.
  if (text.size() < kShortText) {
    for (std::size_t at = 0; at <= last; ++at)
      if (SameNoCase(text.data() + at, search))
        return at;
    return std::string_view::npos;
  }
  const LowerSources& leads = kLowerSources[kLower[static_cast<unsigned char>(search.front())]];
  std::array<std::size_t, 2> next{};
  for (std::size_t i = 0; i < leads.count; ++i)
    next[i] = text.find(leads.bytes[i]);
  for (;;) {
    std::size_t at = std::string_view::npos;
    std::size_t which = 0;
    for (std::size_t i = 0; i < leads.count; ++i)
      if (next[i] < at)
        at = next[i], which = i;
    if (at == std::string_view::npos || at > last)
      return std::string_view::npos;
    if (SameNoCase(text.data() + at + 1, search.substr(1)))
      return at;
    next[which] = text.find(leads.bytes[which], at + 1);
  }
}

namespace {

// The length of the capital letter that starts `text`: A-Z, or in UTF-8 a
// capital of Latin-1 or Latin Extended-A ("Ö", "Ł", "Ş"); 0 for anything else.
std::size_t CapitalLength(std::string_view text)
{
  if (text.empty())
    return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) >= 'A' && byte(0) <= 'Z')
    return 1;
  const Utf8Char c = DecodeUtf8At(text, 0);
  if (!c.valid || c.length != 2)
    return 0;
  const char32_t code = c.code;
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
    return 2;
  // Latin Extended-A pairs capital and small letter, the capital first; the
  // pairs shift by one between U+0138 and U+0148, and again at U+0178.
  const bool shifted = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
  if (code >= 0x100 && code <= 0x17E && code != 0x138 && code != 0x149)
    return (code % 2 == 1) == shifted ? 2 : 0;
  return 0;
}

// Initials as PubMed writes them after a surname: one to six capital
// letters, a hyphen between two of them allowed ("JH", "J-P", "YBWEM", "Ł").
bool IsInitials(std::string_view word)
{
  std::size_t letters = 0;
  bool hyphenAllowed = false;
  for (std::size_t i = 0; i < word.size();) {
    if (const std::size_t length = CapitalLength(word.substr(i))) {
      ++letters;
      hyphenAllowed = true;
      i += length;
    } else if (word[i] == '-' && hyphenAllowed && i + 1 < word.size()) {
      hyphenAllowed = false;
      ++i;
    } else {
      return false;
    }
  }
  return letters >= 1 && letters <= 6;
}

bool IsGenerationalSuffix(std::string_view word)
{
  constexpr std::string_view kSuffixes[] = {"Jr",  "Jr.", "Sr",  "Sr.", "II",
                                            "III", "IV",  "2nd", "3rd", "4th"};
  return std::find(std::begin(kSuffixes), std::end(kSuffixes), word) != std::end(kSuffixes);
}

// The word of `text` that ends at `end` (a position after its last byte),
// and where it begins; blanks around it are not part of it.
std::size_t WordStart(std::string_view text, std::size_t end)
{
  const std::size_t blank = text.substr(0, end).rfind(' ');
  return blank == std::string_view::npos ? 0 : blank + 1;
}

// Appends one author as BibTeX reads names: "Smith J" as "Smith, J",
// "Saier MH Jr" as "Saier, Jr, MH". A name that does not end in initials
// (a group, "et al.") is appended as it is.
void AppendFormattedName(std::string& out, std::string_view name)
{
  const std::size_t lastEnd = name.find_last_not_of(' ') + 1;  // 0 when all blanks
  const std::size_t lastStart = WordStart(name, lastEnd);
  std::size_t initialsStart = lastStart;
  std::size_t initialsEnd = lastEnd;
  std::string_view suffix;
  const std::string_view lastWord = name.substr(lastStart, lastEnd - lastStart);
  if (IsGenerationalSuffix(lastWord) && lastStart > 0) {
    const std::size_t end = name.substr(0, lastStart).find_last_not_of(' ') + 1;
    const std::size_t start = WordStart(name, end);
    if (end > 0 && start > 0 && IsInitials(name.substr(start, end - start))) {
      suffix = lastWord;
      initialsStart = start;
      initialsEnd = end;
    }
  }
  // The surname ends at the last non-blank before the initials.
  const std::size_t surnameEnd = name.substr(0, initialsStart).find_last_not_of(' ') + 1;
  if (lastEnd == 0 || initialsStart == 0 || surnameEnd == 0 || name[surnameEnd - 1] == ',' ||
      !IsInitials(name.substr(initialsStart, initialsEnd - initialsStart))) {
    out += name;
    return;
  }
  out += name.substr(0, surnameEnd);
  out += ',';
  if (suffix.empty()) {
    out += name.substr(surnameEnd);
    return;
  }
  // The blanks keep their places: those after the surname now stand after
  // its comma, those before the suffix after the suffix's comma.
  out += name.substr(surnameEnd, initialsStart - surnameEnd);
  out += suffix;
  out += ',';
  out += name.substr(initialsEnd, lastStart - initialsEnd);
  out += name.substr(initialsStart, initialsEnd - initialsStart);
  out += name.substr(lastEnd);
}

bool StartsLowerCase(std::string_view word)
{
  return !word.empty() && word.front() >= 'a' && word.front() <= 'z';
}

// Where the first author's surname ends: at the first blank, but after the
// particles that lead it ("van der Berg JH" gives "van der Berg"); npos when
// the text holds no blank.
std::size_t SurnameEnd(std::string_view text)
{
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos)
      return start == 0 ? std::string_view::npos : text.size();
    if (!StartsLowerCase(text.substr(start, blank - start)))
      return blank;
    start = blank + 1;
  }
}

}  // namespace

std::string CImportTools::CollectBetween(const std::string& text, const std::string& start,
                                         const std::string& end, const std::string& separator) const
{
  std::string result;
  if (text.empty() || start.empty() || end.empty())
    return result;

  bool first = true;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t found = text.find(start, pos);
    if (found == std::string::npos)
      break;
    const std::size_t valueStart = found + start.size();
    const std::size_t valueEnd = text.find(end, valueStart);
    if (valueEnd == std::string::npos)
      break;
    if (!first)
      result += separator;
    first = false;
    result.append(text, valueStart, valueEnd - valueStart);
    // The end marker stays in play: a start marker may begin inside it.
    pos = valueEnd;
  }
  return result;
}

std::string CImportTools::ReplaceNoCase(const std::string& text, const std::string& search,
                                        const std::string& replacement) const
{
  const std::size_t found = FindNoCase(text, search);
  if (found == std::string::npos)
    return text;
  std::string result;
  result.reserve(text.size() - search.size() + replacement.size());
  result.append(text, 0, found);
  result += replacement;
  result.append(text, found + search.size());
  return result;
}

std::string CImportTools::FormatAuthorList(const std::string& authors,
                                           const std::string& separator) const
{
  // An empty separator cannot split the list; it stays as it is.
  if (separator.empty())
    return authors;

  std::string result;
  result.reserve(authors.size() + authors.size() / 8 + 1);
  std::size_t itemStart = 0;
  for (;;) {
    const std::size_t found = authors.find(separator, itemStart);
    const bool last = found == std::string::npos;
    const std::size_t itemEnd = last ? authors.size() : found;
    AppendFormattedName(result, std::string_view(authors).substr(itemStart, itemEnd - itemStart));
    if (last)
      break;
    result += separator;
    itemStart = found + separator.size();
  }
  return result;
}

namespace {

// One look-up per byte: a key is built a byte at a time.
constexpr std::array<bool, 256> kCiteKeyBreakers = [] {
  std::array<bool, 256> breakers{};
  for (const char c : std::string_view(" \t\r\n,{}\"'#%~\\"))
    breakers[static_cast<unsigned char>(c)] = true;
  return breakers;
}();

}  // namespace

bool CImportTools::IsCiteKeyBreaker(char c)
{
  return kCiteKeyBreakers[static_cast<unsigned char>(c)];
}

std::string CImportTools::MakeCiteKey(const std::string& text, const std::string& tail,
                                      const std::string& separator) const
{
  std::string key;
  MakeCiteKey(key, text, tail, separator);
  return key;
}

void CImportTools::MakeCiteKey(std::string& key, const std::string& text, const std::string& tail,
                               const std::string& separator) const
{
  std::size_t cut = text.find(separator);
  if (cut == std::string::npos)
    cut = SurnameEnd(text);
  if (cut == std::string::npos)
    cut = 3;
  cut = std::min(cut, text.size());
  // Never end inside a UTF-8 character.
  while (cut < text.size() && IsUtf8Continuation(static_cast<unsigned char>(text[cut])))
    ++cut;
  key.clear();
  key.reserve(cut + tail.size());
  const std::string_view head = std::string_view(text).substr(0, cut);
  for (const std::string_view part : {head, std::string_view(tail)})
    for (const char c : part)
      if (!IsCiteKeyBreaker(c))
        key += c;
}
