#include "core/FieldEscapers.h"
#include "record/Utf8.h"

// HTML text and attribute values: the characters that markup reads escaped,
// the inline markup kept as elements.

namespace {

void AppendHtml(std::string& out, char32_t code, std::string_view bytes, bool validUtf8)
{
  switch (code) {
  case '&':
    out += "&amp;";
    return;
  case '<':
    out += "&lt;";
    return;
  case '>':
    out += "&gt;";
    return;
  case '"':
    out += "&quot;";
    return;
  default:
    break;
  }
  if (validUtf8)
    out += bytes;
  else
    AppendUtf8(out, code);
}

}  // namespace

const FieldEscaper& HtmlEscaper()
{
  static const FieldEscaper escaper{
      {"<i>", "<b>", "<u>", "<sup>", "<sub>"},
      {"</i>", "</b>", "</u>", "</sup>", "</sub>"},
      AppendHtml,
  };
  return escaper;
}
