#include "core/FieldEscapers.h"

#include <cstdio>

// RTF: the control characters escaped and the text kept in ASCII, every
// other character as a Unicode control word (\uN? with N a signed 16-bit
// number, characters beyond U+FFFF as a surrogate pair) in a group of its
// own, since some readers take the letters after the fallback "?" for part
// of it. A byte that is not UTF-8 is written as the byte it is (\'xx).

namespace {

void AppendUnicode(std::string& out, char32_t unit)
{
  out += "\\u" +
         std::to_string(unit < 0x8000 ? static_cast<int>(unit) : static_cast<int>(unit) - 0x10000) +
         "?";
}

void AppendRtf(std::string& out, char32_t code, std::string_view bytes, bool validUtf8)
{
  if (!validUtf8) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(bytes.front()));
    out += hex;
  } else if (code == '\\' || code == '{' || code == '}') {
    out += '\\';
    out += static_cast<char>(code);
  } else if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x10000) {
    out += '{';
    AppendUnicode(out, code);
    out += '}';
  } else {
    const char32_t offset = code - 0x10000;
    out += '{';
    AppendUnicode(out, 0xD800 + (offset >> 10));
    AppendUnicode(out, 0xDC00 + (offset & 0x3FF));
    out += '}';
  }
}

}  // namespace

const FieldEscaper& RtfEscaper()
{
  static const FieldEscaper escaper{
      {"{\\i ", "{\\b ", "{\\ul ", "{\\super ", "{\\sub "},
      {"}", "}", "}", "}", "}"},
      AppendRtf,
  };
  return escaper;
}
