/*
 * Decodes XML character references in one forward pass: at each '&' it looks for a ';' within a
 * short window, matches the name between against the five named references or parses it as a
 * decimal or hex number, and appends a recognized character as UTF-8 in place of the reference.
 * Plain text between references goes to `out` in whole runs, tracked by `copied`.
 */
#include "import/XmlText.h"

#include "record/Utf8.h"

#include <array>

namespace {

struct NamedReference {
  std::string_view name;  // between '&' and ';'
  char character;
};

constexpr std::array<NamedReference, 5> kNamed{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
}};

// The longest reference looked at: "&#x10FFFF;" with leading zeros to spare.
constexpr std::size_t kLongestReference = 16;

bool IsXmlCharacter(char32_t code)
{
  if (code < 0x20)
    return code == 0x9 || code == 0xA || code == 0xD;
  if (code >= 0xD800 && code <= 0xDFFF)
    return false;
  return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

int DigitValue(char c, int base)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The character of the numeric reference between "&#" and ';' ("233", "xE9"),
// or 0 when it names none.
char32_t NumericReference(std::string_view body)
{
  int base = 10;
  if (!body.empty() && body.front() == 'x') {
    base = 16;
    body.remove_prefix(1);
  }
  if (body.empty())
    return 0;
  char32_t code = 0;
  for (const char c : body) {
    const int digit = DigitValue(c, base);
    if (digit < 0)
      return 0;
    code = code * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
    // Checking after every digit keeps the value from wrapping; "&#x110000;" stops here and stays
    // as written.
    if (code > 0x10FFFF)
      return 0;
  }
  return IsXmlCharacter(code) ? code : 0;
}

}  // namespace

std::string DecodeXmlReferences(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  AppendDecodedXml(out, text);
  return out;
}

void AppendDecodedXml(std::string& out, std::string_view text)
{
  std::size_t copied = 0;  // text before this is in `out`
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    // The ';' must fall within 16 bytes counting from '&', so "&#x10FFFF;" (10 bytes) fits;
    // `semicolon` is an offset from `at`.
    const std::size_t semicolon = text.substr(at, kLongestReference).find(';');
    if (semicolon == std::string_view::npos)
      continue;
    const std::string_view body = text.substr(at + 1, semicolon - 1);
    char32_t code = 0;
    if (!body.empty() && body.front() == '#') {
      code = NumericReference(body.substr(1));
    } else {
      for (const NamedReference& named : kNamed)
        if (body == named.name)
          code = static_cast<unsigned char>(named.character);
    }
    // Zero means unrecognized; IsXmlCharacter rejects code 0, so no real reference yields it.
    if (code == 0)
      continue;
    out.append(text, copied, at - copied);
    AppendUtf8(out, code);
    copied = at + semicolon + 1;
    // The next search starts after the ';', so "&amp;lt;" yields "&lt;" and is not decoded twice.
    at = copied - 1;
  }
  out.append(text, copied);
}
