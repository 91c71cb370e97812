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

// Writes into room made ahead at the end of a string. Runs and short texts
// go over in pieces of a fixed size, past their end into room the next
// piece overwrites; Finish() cuts the string to what was written.
class CRoomWriter {
public:
  // The room one step of the escaper takes: a run of up to 64 bytes copied
  // whole, then a short text.
  static constexpr std::size_t kStep = 64 + ShortText::kRoom;

  CRoomWriter(std::string& out, std::size_t room) : m_out(out), m_start(out.size())
  {
    Reset(m_start, m_start + room);
  }

  bool Wrote() const { return m_at != m_data + m_start; }
  char Last() const { return m_at[-1]; }

  void Room(std::size_t count)
  {
    if (count > static_cast<std::size_t>(m_end - m_at))
      Reset(static_cast<std::size_t>(m_at - m_data),
            std::max(m_out.size() * 2, static_cast<std::size_t>(m_at - m_data) + count));
  }

  // The first `count` (at most 64) of the 64 bytes at `from`; needs Room(64).
  void PutRun64(const char* from, std::size_t count)
  {
    std::memcpy(m_at, from, 64);
    m_at += count;
  }

  void Put(const char* from, std::size_t count)
  {
    Room(count);
    std::memcpy(m_at, from, count);
    m_at += count;
  }

  // Needs Room(ShortText::kRoom).
  void Put(const ShortText& text)
  {
    std::memcpy(m_at, text.bytes.data(), ShortText::kRoom);
    m_at += text.length;
  }

  // The short text, or `text` itself where it was too long for one.
  void Put(const ShortText& shortText, const char* text)
  {
    Room(ShortText::kRoom);
    if (shortText.present)
      Put(shortText);
    else
      Put(text, std::strlen(text));
  }

  void Finish() { m_out.resize(static_cast<std::size_t>(m_at - m_data)); }

private:
  void Reset(std::size_t used, std::size_t size)
  {
    m_out.resize(size);
    m_data = m_out.data();
    m_at = m_data + used;
    m_end = m_data + size;
  }

  std::string& m_out;
  std::size_t m_start;
  char* m_data = nullptr;
  char* m_at = nullptr;
  char* m_end = nullptr;
};

// The stops of a block of 64 bytes that stand at or after `offset`.
std::uint64_t StopsFrom(std::uint64_t mask, std::size_t offset)
{
  return offset < 64 ? mask & (~std::uint64_t{0} << offset) : 0;
}

// Escapes one field: runs of text between the bytes the format changes are
// copied in bulk, the bytes found a block of 64 at a time and each looked
// up in the format's table.
class CFieldEscape {
public:
  CFieldEscape(std::string& out, std::string_view text, const EscapeTables& tables,
               CByteStops::Width width)
      : m_writer(out, EscapedRoom(text.size())), m_text(text), m_tables(tables),
        m_stops(tables.stops[static_cast<std::size_t>(width)])
  {
  }

  void Run()
  {
    const char* const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t at = 0;
    for (std::size_t block = 0; block < size; block += 64) {
      const std::size_t index = block / 64 % kBatch;
      if (index == 0)
        LoadMasks(block);
      // Copying 64 bytes from anywhere in this block stays inside the text.
      const bool whole = block + 128 <= size;
      for (std::uint64_t mask = StopsFrom(m_masks[index], at - block); mask != 0;
           mask = StopsFrom(mask, at - block)) {
        const std::size_t stop = block + static_cast<std::size_t>(__builtin_ctzll(mask));
        m_writer.Room(CRoomWriter::kStep);
        if (whole)
          m_writer.PutRun64(data + at, stop - at);
        else
          m_writer.Put(data + at, stop - at);
        at = Escape(stop);
      }
      const std::size_t end = std::min(block + 64, size);
      if (at < end) {
        m_writer.Room(CRoomWriter::kStep);
        if (whole)
          m_writer.PutRun64(data + at, end - at);
        else
          m_writer.Put(data + at, end - at);
        at = end;
      }
    }
    while (!m_open.empty())
      CloseInnermost();
    m_writer.Finish();
  }

private:
  static constexpr std::size_t kBatch = 8;

  // The stops of the blocks from `start` on; a last block that is cut off
  // is looked at in a copy, where what follows its end is no stop.
  void LoadMasks(std::size_t start)
  {
    const std::size_t whole = std::min(kBatch, (m_text.size() - start) / 64);
    m_stops.FindInBlocks(m_text.data() + start, whole, m_masks.data());
    const std::size_t end = start + 64 * whole;
    if (whole < kBatch && end < m_text.size()) {
      char last[64] = {};
      const std::size_t count = m_text.size() - end;
      std::memcpy(last, m_text.data() + end, count);
      m_stops.FindInBlocks(last, 1, &m_masks[whole]);
      m_masks[whole] &= (std::uint64_t{1} << count) - 1;
    }
  }

  // Writes what the byte at `at` stands for; returns where the text goes on.
  std::size_t Escape(std::size_t at)
  {
    const ByteEntry& entry = m_tables.bytes[static_cast<unsigned char>(m_text[at])];
    if (entry.action == ByteAction::Replace) {
      m_writer.Put(entry.replacement);
      return at + 1;
    }
    if (entry.action == ByteAction::Markup) {
      const TagAt tag = FindTag(m_text, at);
      if (tag.length > 0) {
        Markup(tag);
        return at + tag.length;
      }
      if (entry.replacement.present) {
        m_writer.Put(entry.replacement);
        return at + 1;
      }
    }
    // The escaper sees the byte written last for this field, if any (LaTeX
    // breaks up "--"), never what stands before the field.
    const Utf8Char c = DecodeFieldChar(m_text, at);
    const bool after = m_writer.Wrote();
    m_scratch.assign(after ? 1 : 0, after ? m_writer.Last() : '\0');
    m_tables.escaper.append(m_scratch, c.code, m_text.substr(at, c.length), c.valid);
    m_writer.Put(m_scratch.data() + (after ? 1 : 0), m_scratch.size() - (after ? 1 : 0));
    return at + c.length;
  }

  void Markup(const TagAt& tag)
  {
    const auto index = static_cast<std::size_t>(tag.tag);
    if (m_tables.escaper.open[index] == nullptr)
      return;
    if (!tag.closing) {
      m_open.push_back(tag.tag);
      m_writer.Put(m_tables.open[index], m_tables.escaper.open[index]);
      return;
    }
    // A closing tag closes what was opened inside its element too; one
    // that closes nothing is dropped, so the markup always pairs up.
    std::size_t depth = m_open.size();
    while (depth > 0 && m_open[depth - 1] != tag.tag)
      --depth;
    while (depth > 0 && m_open.size() >= depth)
      CloseInnermost();
  }

  void CloseInnermost()
  {
    const auto index = static_cast<std::size_t>(m_open.back());
    m_writer.Put(m_tables.close[index], m_tables.escaper.close[index]);
    m_open.pop_back();
  }

  CRoomWriter m_writer;
  std::string_view m_text;
  const EscapeTables& m_tables;
  const CByteStops& m_stops;
  std::array<std::uint64_t, kBatch> m_masks{};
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
  return size + size / 8 + CRoomWriter::kStep;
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
