#pragma once

// What every width of the escape writer shares: the walk from stop to stop,
// the markup and the room it writes into. The widths differ in how the stops
// are found and in the instructions the walk is compiled for.
#include "core/EscapeTables.h"
#include "core/FieldEscaping.h"
#include "core/StringRoom.h"
#include "record/ByteStops.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace escape_writing {

struct TagAt {
  InlineTag tag = InlineTag::Italic;
  bool closing = false;
  std::size_t length = 0;  // 0: no inline tag here
};

// The inline markup tag that starts at `p` ("<i>", "</SUP>"), if any; the
// six bytes from `p` on are read.
__attribute__((always_inline)) inline TagAt TagIn(const char* p)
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

// The room one step takes: a run of up to 64 bytes copied whole, then a
// short text copied whole.
inline constexpr std::size_t kStep = 64 + ShortText::kRoom;

// 32 bytes as one piece: one move each way where the code is built for
// processors with vectors that wide (memcpy of 32 bytes takes two).
using Piece = char __attribute__((vector_size(32)));

__attribute__((always_inline)) inline void Copy32(char* to, const char* from)
{
  Piece piece;
  std::memcpy(&piece, from, sizeof piece);
  std::memcpy(to, &piece, sizeof piece);
}

// Needs ShortText::kRoom bytes of room.
__attribute__((always_inline)) inline char* PutShort(char* out, const ShortText& text)
{
  static_assert(ShortText::kRoom == sizeof(Piece));
  Copy32(out, text.bytes.data());
  return out + text.length;
}

// Writes one text escaped. Write() is inlined into the function of each
// width, which is compiled for the instructions of that width.
class CEscapeWriter {
public:
  CEscapeWriter(std::string& out, std::string_view text, const EscapeTables& tables,
                CByteStops::Width width)
      : m_room(out, EscapedRoom(text.size())), m_text(text), m_tables(tables),
        m_stops(tables.stops[static_cast<std::size_t>(width)])
  {
  }

  __attribute__((always_inline)) void Write()
  {
    const std::size_t size = m_text.size();
    Step step{m_room.Start(), 0};
    for (std::size_t start = 0; start < size; start += kStretch) {
      const std::size_t count = ListStops(start);
      const std::uint32_t* const first = m_list.data();
      // The stops from which 32 bytes may be read come first.
      const std::uint32_t* whole = first + count;
      while (whole != first && start + whole[-1] + 32 > size)
        --whole;
      const std::size_t stretchEnd = std::min(start + kStretch, size);
      step = Walk<true>(step, start, stretchEnd, first, whole);
      step = Walk<false>(step, start, stretchEnd, whole, first + count);
    }
    char* out = Put(step.out, m_text.data() + step.at, size - step.at);
    while (!m_open.empty())
      out = CloseInnermost(m_room.Ensure(out, ShortText::kRoom));
    m_room.Finish(out);
  }

private:
  // The text is looked at in stretches of this many blocks of 64 bytes.
  static constexpr std::size_t kBlocks = 16;
  static constexpr std::size_t kStretch = 64 * kBlocks;

  struct Step {
    char* out;
    std::size_t at;
  };

  // Writes the text up to each of the listed stops of the stretch from
  // `start` to `stretchEnd` and what the stop stands for. With `kWhole`
  // runs go over in pieces of 32 bytes, past their end into room that the
  // next piece overwrites. What every step uses is held in locals, which
  // writing through a char pointer cannot change.
  template <bool kWhole>
  __attribute__((always_inline)) Step Walk(Step step, std::size_t start, std::size_t stretchEnd,
                                           const std::uint32_t* place, const std::uint32_t* last)
  {
    const char* const data = m_text.data();
    const ByteEntry* const bytes = m_tables.bytes.data();
    std::size_t at = step.at;  // all of the text before it is written
    // Room for the rest of the stretch written as it is, and a short text
    // for each stop: a step that writes more makes room again.
    const auto makeRoom = [&](char* out, const std::uint32_t* next) {
      return m_room.Ensure(out, (stretchEnd - std::min(at, stretchEnd)) +
                                    static_cast<std::size_t>(last - next) * ShortText::kRoom +
                                    kStep);
    };
    char* out = makeRoom(step.out, place);
    for (; place != last; ++place) {
      const std::size_t stop = start + *place;
      if (stop < at)
        continue;  // inside a tag or character written before
      const std::size_t run = stop - at;
      if (kWhole) {
        std::size_t done = 0;
        do {
          Copy32(out + done, data + at + done);
          done += 32;
        } while (done < run);
      } else {
        std::memcpy(out, data + at, run);
      }
      out += run;
      const ByteEntry& entry = bytes[static_cast<unsigned char>(data[stop])];
      if (entry.action == ByteAction::Replace) {
        out = PutShort(out, entry.replacement);
        at = stop + 1;
        continue;
      }
      const Step next = Special<kWhole>(out, stop, entry);
      at = next.at;
      out = next.out - out > static_cast<std::ptrdiff_t>(ShortText::kRoom)
                ? makeRoom(next.out, place + 1)
                : next.out;
    }
    return {out, at};
  }

  // Lists where the stops of the stretch from `start` on stand, from
  // `start` on; returns how many there are. A last block that is cut off
  // is looked at in a copy, where what follows its end is no stop.
  std::size_t ListStops(std::size_t start)
  {
    const std::size_t left = m_text.size() - start;
    const std::size_t whole = std::min(kBlocks, left / 64);
    std::size_t count = m_stops.ListInBlocks(m_text.data() + start, whole, m_list.data());
    const std::size_t cut = left % 64;
    if (whole == kBlocks || cut == 0)
      return count;
    char last[64] = {};
    std::memcpy(last, m_text.data() + start + 64 * whole, cut);
    std::uint32_t* const places = m_list.data() + count;
    std::size_t found = m_stops.ListInBlocks(last, 1, places);
    while (found > 0 && places[found - 1] >= cut)
      --found;
    for (std::size_t i = 0; i < found; ++i)
      places[i] += static_cast<std::uint32_t>(64 * whole);
    return count + found;
  }

  // What the byte at `at` stands for where the table has no plain
  // replacement: markup, or a character the escaper is asked about.
  // Has room for a short text.
  template <bool kWhole>
  __attribute__((always_inline)) Step Special(char* out, std::size_t at, const ByteEntry& entry)
  {
    if (entry.action == ByteAction::Markup) {
      TagAt tag;
      if (kWhole) {
        tag = TagIn(m_text.data() + at);
      } else {
        char padded[8] = {};
        std::memcpy(padded, m_text.data() + at, std::min(sizeof padded, m_text.size() - at));
        tag = TagIn(padded);
      }
      if (tag.length > 0)
        return {Markup(out, tag), at + tag.length};
      if (entry.replacement.present)
        return {PutShort(out, entry.replacement), at + 1};
    }
    return Ask(out, at);
  }

  // The character at `at` as the escaper writes it. It sees the byte
  // written last for this field, if any (LaTeX breaks up "--"), never what
  // stands before the field.
  __attribute__((noinline)) Step Ask(char* out, std::size_t at);

  // Has room for a short text.
  __attribute__((always_inline)) char* Markup(char* out, const TagAt& tag)
  {
    const auto index = static_cast<std::size_t>(tag.tag);
    if (!m_tables.keeps[index])
      return out;
    if (!tag.closing) {
      m_open.push_back(tag.tag);
      return PutTagText(out, false, index);
    }
    if (!m_open.empty() && m_open.back() == tag.tag)
      return CloseInnermost(out);
    return CloseUpTo(out, tag.tag);
  }

  // A closing tag closes what was opened inside its element too; one that
  // closes nothing is dropped, so the markup always pairs up.
  __attribute__((noinline)) char* CloseUpTo(char* out, InlineTag tag);

  // Has room for a short text.
  char* CloseInnermost(char* out)
  {
    const auto index = static_cast<std::size_t>(m_open.back());
    m_open.pop_back();
    return PutTagText(out, true, index);
  }

  // What opens or closes a tag: its short text, or the escaper's own
  // where it was too long for one. Has room for a short text.
  char* PutTagText(char* out, bool closing, std::size_t index)
  {
    const ShortText& text = closing ? m_tables.close[index] : m_tables.open[index];
    return text.present ? PutShort(out, text) : PutLongTagText(out, closing, index);
  }

  __attribute__((noinline)) char* PutLongTagText(char* out, bool closing, std::size_t index);

  char* Put(char* out, const char* bytes, std::size_t count)
  {
    out = m_room.Ensure(out, count);
    std::memcpy(out, bytes, count);
    return out + count;
  }

  CStringRoom m_room;
  std::string_view m_text;
  const EscapeTables& m_tables;
  const CByteStops& m_stops;
  // Where the stops of a stretch stand, with room for the places listed
  // past the last.
  std::array<std::uint32_t, kStretch + 8> m_list;
  std::vector<InlineTag> m_open;  // markup opened and not yet closed, innermost last
  std::string m_scratch;
};

#if defined(__x86_64__)
// The vector widths, whose walk is compiled for AVX2: where the stops are
// found with vectors, runs and short texts go over with them too.
void WriteWithVectors(CEscapeWriter& writer);
#endif

}  // namespace escape_writing
