// The field escapers, the summary decoder and the renderer on arbitrary text.
// Whatever a field holds, the escaped text must keep its format whole: LaTeX
// braces balanced as bibtex counts them, RTF in ASCII with balanced groups,
// HTML without a raw "<" or "&" outside the markup it keeps, CSV without a
// lone quote. Every step width the processor offers escapes a field alike.
// The input is split at its first NUL byte into a template block and the
// text given to every field.
#include "core/EntryRenderer.h"
#include "core/FieldEscapers.h"
#include "core/FieldEscaping.h"
#include "import/XmlText.h"
#include "record/ArticleRecord.h"
#include "record/ByteStops.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
  if (!condition)
    std::abort();
}

int BraceDepthAtEnd(const std::string& text, bool skipEscaped)
{
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (skipEscaped && text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == '{')
      ++depth;
    else if (text[i] == '}' && --depth < 0)
      return -1;
  }
  return depth;
}

bool IsKeptTag(const std::string& text, std::size_t at)
{
  for (const char* tag :
       {"<i>", "</i>", "<b>", "</b>", "<u>", "</u>", "<sup>", "</sup>", "<sub>", "</sub>"})
    if (text.compare(at, std::char_traits<char>::length(tag), tag) == 0)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string field = nul == std::string::npos ? input : input.substr(nul + 1);

  Require(BraceDepthAtEnd(EscapeField(field, FieldFormat::Latex), false) == 0);
  Require(BraceDepthAtEnd(EscapeLatexAuthors(field, " and "), false) == 0);

  const std::string rtf = EscapeField(field, FieldFormat::Rtf);
  Require(BraceDepthAtEnd(rtf, true) == 0);
  for (const char c : rtf)
    Require(static_cast<unsigned char>(c) < 0x80);

  const std::string html = EscapeField(field, FieldFormat::Html);
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1))
    Require(IsKeptTag(html, at));
  for (std::size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1))
    Require(html.compare(at, 5, "&amp;") == 0 || html.compare(at, 4, "&lt;") == 0 ||
            html.compare(at, 4, "&gt;") == 0 || html.compare(at, 6, "&quot;") == 0);

  const std::string csv = EscapeField(field, FieldFormat::Csv);
  for (std::size_t at = csv.find('"'); at != std::string::npos; at = csv.find('"', at + 2))
    Require(at + 1 < csv.size() && csv[at + 1] == '"');

  for (const FieldFormat format : {FieldFormat::Latex, FieldFormat::Html, FieldFormat::Rtf,
                                   FieldFormat::Csv, FieldFormat::Plain}) {
    const std::string widest = EscapeField(field, format);
    for (const CByteStops::Width width :
         {CByteStops::Width::Byte, CByteStops::Width::Vector16, CByteStops::Width::Vector32}) {
      if (width >= CByteStops::Widest())
        continue;
      std::string out;
      AppendEscapedField(out, field, format, width);
      Require(out == widest);
    }
  }

  const std::string decoded = DecodeXmlReferences(field);
  Require(decoded.size() <= field.size());

  if (nul != std::string::npos) {
    CArticleRecord record;
    record.m_strAuthors = record.m_strTitle = record.m_strYear = field;
    RenderEntry(record, input.substr(0, nul), " and ");
  }
  return 0;
}
