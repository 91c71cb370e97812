#include "core/FieldEscaping.h"

#include "core/FieldEscapers.h"
#include "record/ByteStops.h"
#include "record/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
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
  // The names are "i", "b", "u", "sup" and "sub", in any case.
  const auto lower = [&](std::size_t i) { return i < text.size() ? LowerAscii(text[i]) : '\0'; };
  const char first = lower(nameStart);
  if (lower(nameStart + 1) == '>') {
    found.length = nameStart + 2 - at;
    if (first == 'i')
      found.tag = InlineTag::Italic;
    else if (first == 'b')
      found.tag = InlineTag::Bold;
    else if (first == 'u')
      found.tag = InlineTag::Underline;
    else
      found.length = 0;
  } else if (first == 's' && lower(nameStart + 1) == 'u' && lower(nameStart + 3) == '>') {
    found.length = nameStart + 4 - at;
    if (lower(nameStart + 2) == 'p')
      found.tag = InlineTag::Superscript;
    else if (lower(nameStart + 2) == 'b')
      found.tag = InlineTag::Subscript;
    else
      found.length = 0;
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

// A short text kept in room of a fixed size, copied whole: cheaper than a
// copy of its exact length.
struct ShortText {
  static constexpr std::size_t kRoom = 32;
  std::array<char, kRoom> bytes{};
  std::size_t length = 0;
  bool present = false;

  static ShortText Of(std::string_view text)
  {
    ShortText made;
    made.present = text.size() <= kRoom;
    if (made.present) {
      std::copy(text.begin(), text.end(), made.bytes.begin());
      made.length = text.size();
    }
    return made;
  }
};

// What an escaper makes of an ASCII character whatever was written before
// it; nothing where that depends on what was written before (LaTeX's "-").
std::array<ShortText, 0x80> AsciiOf(const FieldEscaper& escaper)
{
  std::array<ShortText, 0x80> replacements;
  for (int code = 0; code < 0x80; ++code) {
    const char c = static_cast<char>(code);
    std::string alone;
    escaper.append(alone, static_cast<char32_t>(c), std::string_view(&c, 1), true);
    bool same = true;
    for (int before = 0; same && before < 256; ++before) {
      std::string out(1, static_cast<char>(before));
      escaper.append(out, static_cast<char32_t>(c), std::string_view(&c, 1), true);
      same = out.compare(1, std::string::npos, alone) == 0;
    }
    if (same)
      replacements[static_cast<std::size_t>(code)] = ShortText::Of(alone);
  }
  return replacements;
}

// What an escaper does, looked up once: the bytes that stop its runs, its
// ASCII replacements and its markup.
struct EscapeTables {
  explicit EscapeTables(const FieldEscaper& escaper)
      : stops(StopsOf(escaper)), ascii(AsciiOf(escaper))
  {
    for (std::size_t i = 0; i < kInlineTagCount; ++i) {
      open[i] = ShortText::Of(escaper.open[i] == nullptr ? "" : escaper.open[i]);
      close[i] = ShortText::Of(escaper.close[i] == nullptr ? "" : escaper.close[i]);
    }
  }
  explicit EscapeTables(CByteStops allStops) : stops(allStops) {}

  CByteStops stops;
  std::array<ShortText, 0x80> ascii;
  std::array<ShortText, kInlineTagCount> open;
  std::array<ShortText, kInlineTagCount> close;
};

// Writes into room made ahead at the end of a string, which grows by
// doubling: cheaper per piece than appending to the string. Finish() cuts
// the string to what was written.
class CRoomWriter {
public:
  // A piece of up to this size may be copied whole with what follows it.
  static constexpr std::size_t kSlack = ShortText::kRoom;

  CRoomWriter(std::string& out, std::size_t expected) : m_out(out), m_used(out.size())
  {
    Grow(std::max(expected, m_used));
  }

  std::size_t Used() const { return m_used; }
  char Last() const { return m_data[m_used - 1]; }

  void Put(std::string_view bytes)
  {
    Room(bytes.size());
    std::memcpy(m_data + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
  }

  // The short text, or `text` itself where it was too long for one.
  void Put(const ShortText& shortText, std::string_view text)
  {
    if (shortText.present)
      Put(shortText);
    else
      Put(text);
  }

  void Put(const ShortText& text)
  {
    Room(ShortText::kRoom);
    std::memcpy(m_data + m_used, text.bytes.data(), ShortText::kRoom);
    m_used += text.length;
  }

  // `count` bytes from `from`, where `readable` bytes may be read. Short
  // runs go over in whole pieces of kSlack bytes.
  void PutRun(const char* from, std::size_t count, std::size_t readable)
  {
    if (count > 4 * kSlack || readable < count + kSlack) {
      Put(std::string_view(from, count));
      return;
    }
    Room(count + kSlack);
    for (std::size_t done = 0; done < count; done += kSlack)
      std::memcpy(m_data + m_used + done, from + done, kSlack);
    m_used += count;
  }

  void Finish() { m_out.resize(m_used); }

private:
  void Room(std::size_t count)
  {
    if (m_used + count + kSlack > m_size)
      Grow(std::max(2 * m_size, m_used + count));
  }

  void Grow(std::size_t size)
  {
    m_out.resize(size + kSlack);
    m_data = m_out.data();
    m_size = m_out.size();
  }

  std::string& m_out;
  char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_used;
};

const EscapeTables& TablesFor(const FieldEscaper& escaper)
{
  static const std::array<const FieldEscaper*, kFormatCount> escapers{
      &LatexEscaper(), &HtmlEscaper(), &RtfEscaper(), &CsvEscaper(), &PlainEscaper()};
  static const std::array<EscapeTables, kFormatCount> tables{
      EscapeTables(*escapers[0]), EscapeTables(*escapers[1]), EscapeTables(*escapers[2]),
      EscapeTables(*escapers[3]), EscapeTables(*escapers[4])};
  static const EscapeTables everything = [] {
    std::string all;
    for (int code = 0; code < 0x80; ++code)
      all += static_cast<char>(code);
    return EscapeTables(CByteStops(all, true));
  }();
  for (std::size_t i = 0; i < kFormatCount; ++i)
    if (escapers[i] == &escaper)
      return tables[i];
  return everything;
}

void EscapeWith(std::string& out, std::string_view text, const FieldEscaper& escaper)
{
  const std::size_t start = out.size();
  CRoomWriter writer(out, start + text.size() + text.size() / 8);
  std::vector<InlineTag> open;  // markup opened and not yet closed, innermost last
  std::string scratch;
  const EscapeTables& tables = TablesFor(escaper);
  CStopWalker stops(tables.stops, text);
  for (std::size_t at = 0; at < text.size();) {
    // A run of characters that stay as they are goes over in one piece.
    const std::size_t stop = stops.Next(at);
    writer.PutRun(text.data() + at, stop - at, text.size() - at);
    at = stop;
    if (at == text.size())
      break;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80 && byte != '<' && tables.ascii[byte].present) {
      writer.Put(tables.ascii[byte]);
      ++at;
      continue;
    }
    if (text[at] == '<') {
      const TagAt tag = FindTag(text, at);
      if (tag.length > 0) {
        at += tag.length;
        const auto index = static_cast<std::size_t>(tag.tag);
        if (escaper.open[index] == nullptr)
          continue;
        if (!tag.closing) {
          open.push_back(tag.tag);
          writer.Put(tables.open[index], escaper.open[index]);
          continue;
        }
        // A closing tag closes what was opened inside its element too; one
        // that closes nothing is dropped, so the markup always pairs up.
        std::size_t depth = open.size();
        while (depth > 0 && open[depth - 1] != tag.tag)
          --depth;
        while (depth > 0 && open.size() >= depth) {
          writer.Put(tables.close[static_cast<std::size_t>(open.back())],
                     escaper.close[static_cast<std::size_t>(open.back())]);
          open.pop_back();
        }
        continue;
      }
    }
    // The escaper sees the byte written last for this field, if any (LaTeX
    // breaks up "--"), never what stands before the field.
    const Utf8Char c = DecodeAt(text, at);
    const bool after = writer.Used() > start;
    scratch.assign(after ? 1 : 0, after ? writer.Last() : '\0');
    escaper.append(scratch, c.code, text.substr(at, c.length), c.valid);
    writer.Put(std::string_view(scratch).substr(after ? 1 : 0));
    at += c.length;
  }
  while (!open.empty()) {
    writer.Put(tables.close[static_cast<std::size_t>(open.back())],
               escaper.close[static_cast<std::size_t>(open.back())]);
    open.pop_back();
  }
  writer.Finish();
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
  std::string out;
  AppendEscapedField(out, text, format);
  return out;
}

void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format)
{
  EscapeWith(out, text, EscaperFor(format));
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
    EscapeWith(out, name, LatexEscaper());
    if (whole)
      out += '}';
    if (found == std::string_view::npos)
      return out;
    EscapeWith(out, separator, LatexEscaper());
    start = found + separator.size();
  }
}
