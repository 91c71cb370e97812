#include "core/EscapeWriter.h"

#include "record/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct TagAt {
  InlineTag tag = InlineTag::Italic;
  bool closing = false;
  std::size_t length = 0;  // 0: no inline tag here
};

// The inline markup tag that starts at `p` ("<i>", "</SUP>"), if any; the
// six bytes from `p` on are read.
TagAt TagIn(const char* p)
{
  TagAt found;
  found.closing = p[1] == '/';
  const char* const name = p + (found.closing ? 2 : 1);
  // The names are "i", "b", "u", "sup" and "sub", in any case: of all bytes
  // only a letter's two cases give the lower one with bit 0x20 set.
  const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  if (name[1] == '>') {
    switch (lower(name[0])) {
    case 'i':
      found.tag = InlineTag::Italic;
      break;
    case 'b':
      found.tag = InlineTag::Bold;
      break;
    case 'u':
      found.tag = InlineTag::Underline;
      break;
    default:
      return found;
    }
    found.length = static_cast<std::size_t>(name + 2 - p);
  } else if (lower(name[0]) == 's' && lower(name[1]) == 'u' && name[3] == '>') {
    if (lower(name[2]) == 'p')
      found.tag = InlineTag::Superscript;
    else if (lower(name[2]) == 'b')
      found.tag = InlineTag::Subscript;
    else
      return found;
    found.length = static_cast<std::size_t>(name + 4 - p);
  }
  return found;
}

// Room made ahead at the end of a string, written through a pointer; the
// string grows by doubling where that is not enough. Finish() cuts the
// string to what was written.
class CRoom {
public:
  CRoom(std::string& out, std::size_t room) : m_out(out), m_start(out.size())
  {
    m_out.resize(m_start + room);
  }

  char* Start() { return m_out.data() + m_start; }
  char* End() { return m_out.data() + m_out.size(); }

  // `at`, or where it stands after the string grew, with `count` bytes of room.
  char* Ensure(char* at, std::size_t count)
  {
    if (count <= static_cast<std::size_t>(End() - at))
      return at;
    const auto used = static_cast<std::size_t>(at - m_out.data());
    m_out.resize(std::max(2 * m_out.size(), used + count));
    return m_out.data() + used;
  }

  void Finish(char* at) { m_out.resize(static_cast<std::size_t>(at - m_out.data())); }

private:
  std::string& m_out;
  std::size_t m_start;
};

// The room one step takes: a run of up to 64 bytes copied whole, then a
// short text copied whole.
constexpr std::size_t kStep = 64 + ShortText::kRoom;

// Needs ShortText::kRoom bytes of room.
char* PutShort(char* out, const ShortText& text)
{
  std::memcpy(out, text.bytes.data(), ShortText::kRoom);
  return out + text.length;
}

// The stops of a block of 64 bytes that stand at or after `offset`.
std::uint64_t StopsFrom(std::uint64_t mask, std::size_t offset)
{
  return offset < 64 ? mask & (~std::uint64_t{0} << offset) : 0;
}

class CEscapeWriter {
public:
  CEscapeWriter(std::string& out, std::string_view text, const EscapeTables& tables,
                CByteStops::Width width)
      : m_room(out, EscapedRoom(text.size())), m_text(text), m_tables(tables),
        m_stops(tables.stops[static_cast<std::size_t>(width)])
  {
  }

  void Run()
  {
    const std::size_t size = m_text.size();
    Cursor cursor{m_room.Start(), m_room.End(), 0};
    for (std::size_t start = 0; start < size; start += kStretch) {
      const std::size_t blocks = FindStops(start);
      for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t block = start + 64 * b;
        // Near the end runs are copied as long as they are, nothing past it.
        if (block + 128 <= size)
          Block<false>(cursor, block, m_masks[b]);
        else
          Block<true>(cursor, block, m_masks[b]);
      }
    }
    char* out = cursor.out;
    while (!m_open.empty())
      out = CloseInnermost(out);
    m_room.Finish(out);
  }

private:
  // The text is looked at in stretches of this many blocks of 64 bytes.
  static constexpr std::size_t kBlocks = 16;
  static constexpr std::size_t kStretch = 64 * kBlocks;

  struct Cursor {
    char* out;
    char* end;       // of the room
    std::size_t at;  // in the text: all before it is written
  };

  // The stops of the blocks of the stretch from `start` on; returns how
  // many blocks it has. A last block that is cut off is looked at in a
  // copy, where what follows its end is no stop.
  std::size_t FindStops(std::size_t start)
  {
    const std::size_t left = m_text.size() - start;
    const std::size_t whole = std::min(kBlocks, left / 64);
    m_stops.FindInBlocks(m_text.data() + start, whole, m_masks.data());
    if (whole == kBlocks || left % 64 == 0)
      return whole;
    char last[64] = {};
    std::memcpy(last, m_text.data() + start + 64 * whole, left % 64);
    m_stops.FindInBlocks(last, 1, &m_masks[whole]);
    m_masks[whole] &= (std::uint64_t{1} << left % 64) - 1;
    return whole + 1;
  }

  // Writes the block of 64 bytes from `block` on, from where the cursor
  // stands; `mask` has its stops. Away from the end, runs and short texts
  // go over in pieces of a fixed size, past their end into room that the
  // next piece overwrites.
  template <bool kNearEnd>
  __attribute__((always_inline)) void Block(Cursor& c, std::size_t block, std::uint64_t mask)
  {
    const char* const data = m_text.data();
    const ByteEntry* const bytes = m_tables.bytes.data();
    for (mask = StopsFrom(mask, c.at - block); mask != 0;) {
      const std::size_t stop = block + static_cast<std::size_t>(__builtin_ctzll(mask));
      if (static_cast<std::size_t>(c.end - c.out) < kStep)
        Grow(c, kStep);
      std::memcpy(c.out, data + c.at, kNearEnd ? stop - c.at : 64);
      c.out += stop - c.at;
      const ByteEntry& entry = bytes[static_cast<unsigned char>(data[stop])];
      if (entry.action == ByteAction::Replace) {
        c.out = PutShort(c.out, entry.replacement);
        c.at = stop + 1;
        mask &= mask - 1;
        continue;
      }
      c.at = Special<kNearEnd>(c, stop, entry);
      mask = StopsFrom(mask, c.at - block);
    }
    const std::size_t blockEnd = std::min(block + 64, m_text.size());
    if (c.at < blockEnd) {
      if (static_cast<std::size_t>(c.end - c.out) < kStep)
        Grow(c, kStep);
      std::memcpy(c.out, data + c.at, kNearEnd ? blockEnd - c.at : 64);
      c.out += blockEnd - c.at;
      c.at = blockEnd;
    }
  }

  __attribute__((noinline)) void Grow(Cursor& c, std::size_t count)
  {
    c.out = m_room.Ensure(c.out, count);
    c.end = m_room.End();
  }

  // Writes what the byte at `at` stands for where the table has no plain
  // replacement; returns where the text goes on.
  template <bool kNearEnd>
  std::size_t Special(Cursor& c, std::size_t at, const ByteEntry& entry)
  {
    if (entry.action == ByteAction::Markup) {
      TagAt tag;
      if (kNearEnd) {
        char padded[8] = {};
        std::memcpy(padded, m_text.data() + at, std::min(sizeof padded, m_text.size() - at));
        tag = TagIn(padded);
      } else {
        tag = TagIn(m_text.data() + at);
      }
      if (tag.length > 0) {
        Markup(c, tag);
        return at + tag.length;
      }
      if (entry.replacement.present) {
        c.out = PutShort(c.out, entry.replacement);
        return at + 1;
      }
    }
    return Ask(c, at);
  }

  // The character at `at` as the escaper writes it. It sees the byte
  // written last for this field, if any (LaTeX breaks up "--"), never what
  // stands before the field.
  __attribute__((noinline)) std::size_t Ask(Cursor& c, std::size_t at)
  {
    const Utf8Char code = DecodeFieldChar(m_text, at);
    const bool after = c.out != m_room.Start();
    m_scratch.assign(after ? 1 : 0, after ? c.out[-1] : '\0');
    m_tables.escaper.append(m_scratch, code.code, m_text.substr(at, code.length), code.valid);
    const std::string_view written = std::string_view(m_scratch).substr(after ? 1 : 0);
    c.out = Put(c.out, written.data(), written.size());
    c.end = m_room.End();
    return at + code.length;
  }

  void Markup(Cursor& c, const TagAt& tag)
  {
    const auto index = static_cast<std::size_t>(tag.tag);
    if (m_tables.escaper.open[index] == nullptr)
      return;
    if (!tag.closing) {
      m_open.push_back(tag.tag);
      c.out = PutTagText(c.out, m_tables.open[index], m_tables.escaper.open[index]);
    } else if (!m_open.empty() && m_open.back() == tag.tag) {
      c.out = CloseInnermost(c.out);
    } else {
      // A closing tag closes what was opened inside its element too; one
      // that closes nothing is dropped, so the markup always pairs up.
      std::size_t depth = m_open.size();
      while (depth > 0 && m_open[depth - 1] != tag.tag)
        --depth;
      while (depth > 0 && m_open.size() >= depth)
        c.out = CloseInnermost(c.out);
    }
    c.end = m_room.End();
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
      return Put(out, text, std::strlen(text));
    return PutShort(m_room.Ensure(out, ShortText::kRoom), shortText);
  }

  char* Put(char* out, const char* bytes, std::size_t count)
  {
    out = m_room.Ensure(out, count);
    std::memcpy(out, bytes, count);
    return out + count;
  }

  CRoom m_room;
  std::string_view m_text;
  const EscapeTables& m_tables;
  const CByteStops& m_stops;
  std::array<std::uint64_t, kBlocks> m_masks;
  std::vector<InlineTag> m_open;  // markup opened and not yet closed, innermost last
  std::string m_scratch;
};

}  // namespace

void WriteEscaped(std::string& out, std::string_view text, const EscapeTables& tables,
                  CByteStops::Width width)
{
  CEscapeWriter(out, text, tables, width).Run();
}

std::size_t EscapedRoom(std::size_t size)
{
  return size + size / 8 + kStep;
}
