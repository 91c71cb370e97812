/*
 * Turns format names into FieldFormat values, decodes one field character with a Windows-1252
 * fallback, and escapes fields for a format. EscapeField and both AppendEscapedField overloads end
 * in WriteEscaped, which gets the format's tables and the widest stop width unless a width is
 * passed in. EscapeLatexAuthors cuts the author list at the separator, escapes each name and each
 * separator on its own, and puts braces around a name that has no comma.
 */
#include "core/FieldEscaping.h"

#include "core/EscapeTables.h"
#include "core/EscapeWriter.h"
#include "core/FieldEscapers.h"
#include "record/AsciiCase.h"
#include "record/Utf8.h"

namespace {

struct FormatName {
  std::string_view name;
  FieldFormat format;
};

constexpr FormatName kFormatNames[] = {
    {"latex", FieldFormat::Latex}, {"html", FieldFormat::Html},   {"rtf", FieldFormat::Rtf},
    {"csv", FieldFormat::Csv},     {"plain", FieldFormat::Plain},
};

// Windows-1252 0x80-0x9F; the five bytes it leaves undefined read as '?'.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, '?',    0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, '?',    0x017D, '?',    '?',    0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, '?',    0x017E, 0x0178,
};

}  // namespace

Utf8Char DecodeFieldChar(std::string_view text, std::size_t at)
{
  const Utf8Char c = DecodeUtf8At(text, at);
  if (c.valid)
    return c;
  // When the bytes are not UTF-8, the lead byte alone becomes the character, with length 1, so the
  // walk goes on at the very next byte. From 0xA0 up the byte is its own code point (0xE9 gives
  // U+00E9), and lower bytes go through the table.
  const auto lead = static_cast<unsigned char>(text[at]);
  return {lead < 0xA0 ? kWindows1252High[lead - 0x80] : char32_t{lead}, 1, false};
}

std::optional<FieldFormat> ParseFieldFormat(std::string_view name)
{
  for (const FormatName& row : kFormatNames)
    if (EqualAsciiNoCase(name, row.name))
      return row.format;
  return std::nullopt;
}

std::string EscapeField(std::string_view text, FieldFormat format)
{
  std::string out;
  AppendEscapedField(out, text, format);
  return out;
}

void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format)
{
  AppendEscapedField(out, text, format, CByteStops::Widest());
}

void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format,
                        CByteStops::Width width)
{
  WriteEscaped(out, text, TablesFor(format), width);
}

std::string EscapeLatexAuthors(std::string_view authors, std::string_view separator)
{
  return EscapeLatexAuthors(authors, separator, CByteStops::Widest());
}

std::string EscapeLatexAuthors(std::string_view authors, std::string_view separator,
                               CByteStops::Width width)
{
  std::string out;
  std::size_t start = 0;
  for (;;) {
    // An empty separator is never searched for, so the whole list is one name.
    const std::size_t found =
        separator.empty() ? std::string_view::npos : authors.find(separator, start);
    const std::size_t end = found == std::string_view::npos ? authors.size() : found;
    const std::string_view name = authors.substr(start, end - start);
    // An empty name gets no braces. A name with a comma is left bare so that BibTeX can split it
    // into last and first names.
    const bool whole = !name.empty() && name.find(',') == std::string_view::npos;
    if (whole)
      out += '{';
    AppendEscapedField(out, name, FieldFormat::Latex, width);
    if (whole)
      out += '}';
    if (found == std::string_view::npos)
      return out;
    // The separator is escaped as well, so LaTeX-special bytes in it come out escaped.
    AppendEscapedField(out, separator, FieldFormat::Latex, width);
    start = found + separator.size();
  }
}
