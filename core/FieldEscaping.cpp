#include "core/FieldEscaping.h"

#include "core/EscapeTables.h"
#include "core/FieldEscapers.h"
#include "record/ByteStops.h"
#include "record/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

// Room made ahead at the end of a string, written through a pointer. Runs
// and short texts go over in pieces of a fixed size, past their end into
// room the next piece overwrites; Finish() cuts the string to what was
// written.
class CRoom {
public:
  // What one step of the escaper may write without asking: a run of up to
  // 64 bytes copied whole, then a short text.
  static constexpr std::size_t kStep = 64 + ShortText::kRoom;

  CRoom(std::string& out, std::size_t room) : m_out(out), m_start(out.size())
  {
    m_out.resize(m_start + room);
    m_end = m_out.data() + m_out.size();
  }

  char* Start() { return m_out.data() + m_start; }
  char* End() const { return m_end; }

  // `at` or where it stands after the string grew, with `count` bytes of room.
  char* Ensure(char* at, std::size_t count)
  {
    return count <= static_cast<std::size_t>(m_end - at) ? at : Grow(at, count);
  }

  void Finish(char* at) { m_out.resize(static_cast<std::size_t>(at - m_out.data())); }

private:
  char* Grow(char* at, std::size_t count)
  {
    const auto used = static_cast<std::size_t>(at - m_out.data());
    m_out.resize(std::max(2 * m_out.size(), used + count + kStep));
    m_end = m_out.data() + m_out.size();
    return m_out.data() + used;
  }

  std::string& m_out;
  std::size_t m_start;
  char* m_end;
};

// Needs ShortText::kRoom bytes of room.
char* PutShort(char* at, const ShortText& text)
{
  std::memcpy(at, text.bytes.data(), ShortText::kRoom);
  return at + text.length;
}

// Escapes one field: the bytes the format changes are found a stretch of
// text at a time and listed, then the runs between them are copied in bulk
// and each of them is looked up in the format's table.
class CFieldEscape {
public:
  CFieldEscape(std::string& out, std::string_view text, const EscapeTables& tables,
               CByteStops::Width width)
      : m_room(out, EscapedRoom(text.size())), m_text(text), m_tables(tables),
        m_stops(tables.stops[static_cast<std::size_t>(width)])
  {
  }

  void Run()
  {
    const char* const data = m_text.data();
    const std::size_t size = m_text.size();
    // Up to here 64 bytes may be read from a stop on.
    const std::size_t wholeEnd = size < 64 ? 0 : size - 64;
    char* out = m_room.Start();
    std::size_t at = 0;
    for (std::size_t start = 0; start < size; start += kStretch) {
      const std::size_t count = ListStops(start);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t stop = start + m_list[i];
        if (stop < at)
          continue;  // part of a tag or character escaped before
        const std::size_t run = stop - at;
        out = m_room.Ensure(out, run + CRoom::kStep);
        if (stop < wholeEnd) {
          std::size_t done = 0;
          do {
            std::memcpy(out + done, data + at + done, 64);
            done += 64;
          } while (done < run);
        } else {
          std::memcpy(out, data + at, run);
        }
        out += run;
        const ByteEntry& entry = m_tables.bytes[static_cast<unsigned char>(data[stop])];
        if (entry.action == ByteAction::Replace) {
          out = PutShort(out, entry.replacement);
          at = stop + 1;
        } else {
          at = EscapeOther(out, stop, entry);
        }
      }
    }
    out = m_room.Ensure(out, size - at);
    std::memcpy(out, data + at, size - at);
    out += size - at;
    while (!m_open.empty())
      out = CloseInnermost(out);
    m_room.Finish(out);
  }

private:
  // The text is looked at in stretches of this many bytes.
  static constexpr std::size_t kBlocks = 16;
  static constexpr std::size_t kStretch = 64 * kBlocks;

  // Lists where the stops of the stretch from `start` stand, from `start`
  // on; returns how many there are. A last block that is cut off is looked
  // at in a copy, where what follows its end is no stop.
  std::size_t ListStops(std::size_t start)
  {
    const std::size_t left = m_text.size() - start;
    const std::size_t whole = std::min(kBlocks, left / 64);
    std::size_t count = m_stops.ListInBlocks(m_text.data() + start, whole, m_list.data());
    const std::size_t cut = left % 64;
    if (whole < kBlocks && cut != 0) {
      char last[64] = {};
      std::memcpy(last, m_text.data() + start + 64 * whole, cut);
      std::uint32_t* const places = m_list.data() + count;
      std::size_t found = m_stops.ListInBlocks(last, 1, places);
      while (found > 0 && places[found - 1] >= cut)
        --found;
      for (std::size_t i = 0; i < found; ++i)
        places[i] += static_cast<std::uint32_t>(64 * whole);
      count += found;
    }
    return count;
  }

  // Writes what the byte at `at` stands for where the table has no plain
  // replacement; returns where the text goes on.
  std::size_t EscapeOther(char*& out, std::size_t at, const ByteEntry& entry)
  {
    if (entry.action == ByteAction::Markup) {
      const TagAt tag = FindTag(m_text, at);
      if (tag.length > 0) {
        out = Markup(out, tag);
        return at + tag.length;
      }
      if (entry.replacement.present) {
        out = PutShort(out, entry.replacement);
        return at + 1;
      }
    }
    // The escaper sees the byte written last for this field, if any (LaTeX
    // breaks up "--"), never what stands before the field.
    const Utf8Char c = DecodeFieldChar(m_text, at);
    const bool after = out != m_room.Start();
    m_scratch.assign(after ? 1 : 0, after ? out[-1] : '\0');
    m_tables.escaper.append(m_scratch, c.code, m_text.substr(at, c.length), c.valid);
    out = Put(out, std::string_view(m_scratch).substr(after ? 1 : 0));
    return at + c.length;
  }

  char* Markup(char* out, const TagAt& tag)
  {
    const auto index = static_cast<std::size_t>(tag.tag);
    if (m_tables.escaper.open[index] == nullptr)
      return out;
    if (!tag.closing) {
      m_open.push_back(tag.tag);
      return PutTagText(out, m_tables.open[index], m_tables.escaper.open[index]);
    }
    // A closing tag closes what was opened inside its element too; one
    // that closes nothing is dropped, so the markup always pairs up.
    std::size_t depth = m_open.size();
    while (depth > 0 && m_open[depth - 1] != tag.tag)
      --depth;
    while (depth > 0 && m_open.size() >= depth)
      out = CloseInnermost(out);
    return out;
  }

  char* CloseInnermost(char* out)
  {
    const auto index = static_cast<std::size_t>(m_open.back());
    m_open.pop_back();
    return PutTagText(out, m_tables.close[index], m_tables.escaper.close[index]);
  }

  // The short text, or `text` itself where it was too long for one.
  char* PutTagText(char* out, const ShortText& shortText, const char* text)
  {
    if (!shortText.present)
      return Put(out, text);
    return PutShort(m_room.Ensure(out, ShortText::kRoom), shortText);
  }

  char* Put(char* out, std::string_view bytes)
  {
    out = m_room.Ensure(out, bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
  }

  CRoom m_room;
  std::string_view m_text;
  const EscapeTables& m_tables;
  const CByteStops& m_stops;
  // Where the stops of a stretch stand, with room for the places listed
  // past the last.
  std::array<std::uint32_t, kStretch + 8> m_list;
  std::vector<InlineTag> m_open;  // markup opened and not yet closed, innermost last
  std::string m_scratch;
};

}  // namespace

Utf8Char DecodeFieldChar(std::string_view text, std::size_t at)
{
  const Utf8Char c = DecodeUtf8At(text, at);
  if (c.valid)
    return c;
  const auto lead = static_cast<unsigned char>(text[at]);
  return {lead < 0xA0 ? kWindows1252High[lead - 0x80] : char32_t{lead}, 1, false};
}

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
  AppendEscapedField(out, text, format, CByteStops::Widest());
}

void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format,
                        CByteStops::Width width)
{
  CFieldEscape(out, text, TablesFor(format), width).Run();
}

std::size_t EscapedRoom(std::size_t size)
{
  return size + size / 8 + CRoom::kStep;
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
    AppendEscapedField(out, name, FieldFormat::Latex);
    if (whole)
      out += '}';
    if (found == std::string_view::npos)
      return out;
    AppendEscapedField(out, separator, FieldFormat::Latex);
    start = found + separator.size();
  }
}
