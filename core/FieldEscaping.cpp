#include "core/FieldEscaping.h"

#include "core/FieldEscapers.h"
#include "record/ByteStops.h"
#include "record/Utf8.h"

#include <array>
#include <vector>

namespace {

constexpr std::size_t kFormatCount = 5;

struct FormatName {
  std::string_view name;
  FieldFormat format;
};

constexpr FormatName kFormatNames[] = {
    {"latex", FieldFormat::Latex}, {"html", FieldFormat::Html},   {"rtf", FieldFormat::Rtf},
    {"csv", FieldFormat::Csv},     {"plain", FieldFormat::Plain},
};

struct TagName {
  std::string_view name;
  InlineTag tag;
};

constexpr TagName kTagNames[] = {
    {"i", InlineTag::Italic},        {"b", InlineTag::Bold},        {"u", InlineTag::Underline},
    {"sup", InlineTag::Superscript}, {"sub", InlineTag::Subscript},
};

// Windows-1252 0x80-0x9F; the five bytes it leaves undefined read as '?'.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, '?',    0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, '?',    0x017D, '?',    '?',    0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, '?',    0x017E, 0x0178,
};

char LowerAscii(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i]))
      return false;
  return true;
}

struct TagAt {
  InlineTag tag = InlineTag::Italic;
  bool closing = false;
  std::size_t length = 0;  // 0: no inline tag here
};

// The inline markup tag that starts at `at` ("<i>", "</SUP>"), if any.
TagAt FindTag(std::string_view text, std::size_t at)
{
  TagAt found;
  std::size_t nameStart = at + 1;
  if (nameStart < text.size() && text[nameStart] == '/') {
    found.closing = true;
    ++nameStart;
  }
  const std::size_t close = text.find('>', nameStart);
  if (close == std::string_view::npos || close - nameStart > 3)
    return found;
  for (const TagName& name : kTagNames) {
    if (EqualNoCase(text.substr(nameStart, close - nameStart), name.name)) {
      found.tag = name.tag;
      found.length = close + 1 - at;
    }
  }
  return found;
}

// The character at `at`; a byte that is not UTF-8 as Windows-1252 has it.
Utf8Char DecodeAt(std::string_view text, std::size_t at)
{
  const Utf8Char c = DecodeUtf8At(text, at);
  if (c.valid)
    return c;
  const auto lead = static_cast<unsigned char>(text[at]);
  return {lead < 0xA0 ? kWindows1252High[lead - 0x80] : char32_t{lead}, 1, false};
}

// What stops a run of text that an escaper writes as it is: every byte
// from 0x80 up, inline markup, and the ASCII characters it changes, whatever
// was written before them (LaTeX, for one, breaks up "--").
CByteStops StopsOf(const FieldEscaper& escaper)
{
  std::string changed = "<";
  std::string out;
  for (int code = 0; code < 0x80; ++code) {
    const char c = static_cast<char>(code);
    bool same = true;
    for (int before = -1; same && before < 256; ++before) {
      out.clear();
      if (before >= 0)
        out += static_cast<char>(before);
      const std::size_t written = out.size();
      escaper.append(out, static_cast<char32_t>(c), std::string_view(&c, 1), true);
      same = out.size() == written + 1 && out.back() == c;
    }
    if (!same)
      changed += c;
  }
  return CByteStops(changed, true);
}

// Of each escaper, what stops its runs; asked once.
const CByteStops& StopsFor(const FieldEscaper& escaper)
{
  static const std::array<const FieldEscaper*, kFormatCount> escapers{
      &LatexEscaper(), &HtmlEscaper(), &RtfEscaper(), &CsvEscaper(), &PlainEscaper()};
  static const std::array<CByteStops, kFormatCount> stops{
      StopsOf(*escapers[0]), StopsOf(*escapers[1]), StopsOf(*escapers[2]), StopsOf(*escapers[3]),
      StopsOf(*escapers[4])};
  static const CByteStops everything = [] {
    std::string all;
    for (int code = 0; code < 0x80; ++code)
      all += static_cast<char>(code);
    return CByteStops(all, true);
  }();
  for (std::size_t i = 0; i < kFormatCount; ++i)
    if (escapers[i] == &escaper)
      return stops[i];
  return everything;
}

std::string EscapeWith(std::string_view text, const FieldEscaper& escaper)
{
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::vector<InlineTag> open;  // markup opened and not yet closed, innermost last
  const CByteStops& stops = StopsFor(escaper);
  for (std::size_t at = 0; at < text.size();) {
    // A run of characters that stay as they are goes over in one piece.
    const std::size_t stop = stops.Find(text, at);
    out.append(text, at, stop - at);
    at = stop;
    if (at == text.size())
      break;
    if (text[at] == '<') {
      const TagAt tag = FindTag(text, at);
      if (tag.length > 0) {
        at += tag.length;
        const auto index = static_cast<std::size_t>(tag.tag);
        if (escaper.open[index] == nullptr)
          continue;
        if (!tag.closing) {
          open.push_back(tag.tag);
          out += escaper.open[index];
          continue;
        }
        // A closing tag closes what was opened inside its element too; one
        // that closes nothing is dropped, so the markup always pairs up.
        std::size_t depth = open.size();
        while (depth > 0 && open[depth - 1] != tag.tag)
          --depth;
        while (depth > 0 && open.size() >= depth) {
          out += escaper.close[static_cast<std::size_t>(open.back())];
          open.pop_back();
        }
        continue;
      }
    }
    const Utf8Char c = DecodeAt(text, at);
    escaper.append(out, c.code, text.substr(at, c.length), c.valid);
    at += c.length;
  }
  while (!open.empty()) {
    out += escaper.close[static_cast<std::size_t>(open.back())];
    open.pop_back();
  }
  return out;
}

const FieldEscaper& EscaperFor(FieldFormat format)
{
  switch (format) {
  case FieldFormat::Latex:
    return LatexEscaper();
  case FieldFormat::Html:
    return HtmlEscaper();
  case FieldFormat::Rtf:
    return RtfEscaper();
  case FieldFormat::Csv:
    return CsvEscaper();
  case FieldFormat::Plain:
    break;
  }
  return PlainEscaper();
}

}  // namespace

std::optional<FieldFormat> ParseFieldFormat(std::string_view name)
{
  for (const FormatName& row : kFormatNames)
    if (EqualNoCase(name, row.name))
      return row.format;
  return std::nullopt;
}

std::string EscapeField(std::string_view text, FieldFormat format)
{
  return EscapeWith(text, EscaperFor(format));
}

std::string EscapeLatexAuthors(std::string_view authors, std::string_view separator)
{
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found =
        separator.empty() ? std::string_view::npos : authors.find(separator, start);
    const std::size_t end = found == std::string_view::npos ? authors.size() : found;
    const std::string_view name = authors.substr(start, end - start);
    const bool whole = !name.empty() && name.find(',') == std::string_view::npos;
    if (whole)
      out += '{';
    out += EscapeWith(name, LatexEscaper());
    if (whole)
      out += '}';
    if (found == std::string_view::npos)
      return out;
    out += EscapeWith(separator, LatexEscaper());
    start = found + separator.size();
  }
}
