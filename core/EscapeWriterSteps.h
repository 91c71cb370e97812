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

// The tag whose name starts at `name`, after the `kBefore` bytes "<" or
// "</". The names are "i", "b", "u", "sup" and "sub", in any case: of all
// bytes only a letter's two cases give the lower one with bit 0x20 set. The
// '>' after the name is compared as it is. Six bytes from `name` on are read.
template <std::size_t kBefore>
__attribute__((always_inline)) inline TagAt TagNamed(const char* name)
{
  constexpr bool kClosing = kBefore == 2;
  const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  // Italics are the most frequent markup by far: their path goes straight on.
  if (name[1] == '>') [[likely]] {
    const char letter = lower(name[0]);
    if (letter == 'i') [[likely]]
      return {InlineTag::Italic, kClosing, kBefore + 2};
    if (letter == 'b')
      return {InlineTag::Bold, kClosing, kBefore + 2};
    if (letter == 'u')
      return {InlineTag::Underline, kClosing, kBefore + 2};
    return {};
  }
  if (lower(name[0]) != 's' || lower(name[1]) != 'u' || name[3] != '>')
    return {};
  if (lower(name[2]) == 'p')
    return {InlineTag::Superscript, kClosing, kBefore + 4};
  if (lower(name[2]) == 'b')
    return {InlineTag::Subscript, kClosing, kBefore + 4};
  return {};
}

// The inline markup tag that starts at `p` ("<i>", "</SUP>"), if any; eight
// bytes from `p` on are read. Each kind of tag is told apart by branches
// rather than worked out: where the text goes on from after the tag is then
// known as soon as the branches are guessed, before the bytes are read, and
// the writing of what follows need not wait.
__attribute__((always_inline)) inline TagAt TagIn(const char* p)
{
  if (p[1] == '/')
    return TagNamed<2>(p + 2);
  return TagNamed<1>(p + 1);
}

// The room one step takes: a run of up to 64 bytes copied whole, then a
// short text copied whole.
inline constexpr std::size_t kStep = 64 + ShortText::kRoom;

// `kSize` bytes as one piece: one move each way where the code is built for
// processors with vectors that wide (memcpy of 32 bytes takes two).
template <std::size_t kSize>
struct PieceOf;
template <>
struct PieceOf<16> {
  using Type = char __attribute__((vector_size(16)));
};
template <>
struct PieceOf<32> {
  using Type = char __attribute__((vector_size(32)));
};
template <>
struct PieceOf<64> {
  using Type = char __attribute__((vector_size(64)));
};

template <std::size_t kSize>
__attribute__((always_inline)) inline void CopyPiece(char* to, const char* from)
{
  typename PieceOf<kSize>::Type piece;
  static_assert(sizeof piece == kSize);
  std::memcpy(&piece, from, sizeof piece);
  std::memcpy(to, &piece, sizeof piece);
}

// Needs ShortText::kRoom bytes of room. Copies in moves of up to `kPiece`
// bytes: a piece wider than the vectors the code is built for would go
// through memory on the stack.
template <std::size_t kPiece>
__attribute__((always_inline)) inline char* PutShort(char* out, const ShortText& text)
{
  constexpr std::size_t kMove = std::min(kPiece, ShortText::kRoom);
  CopyPiece<kMove>(out, text.bytes.data());
  // Most texts fit in the first piece.
  if (kMove < ShortText::kRoom && text.length > kMove) {
    for (std::size_t done = kMove; done < ShortText::kRoom; done += kMove)
      CopyPiece<kMove>(out + done, text.bytes.data() + done);
  }
  return out + text.length;
}

// Writes one text escaped. Write() is inlined into the function of each
// width, which is compiled for the instructions of that width and copies
// runs of text in pieces of `kPiece` bytes, as wide as its vectors.
class CEscapeWriter {
public:
  CEscapeWriter(std::string& out, std::string_view text, const EscapeTables& tables,
                CByteStops::Width width)
      : m_room(out, EscapedRoom(text.size())), m_text(text), m_tables(tables),
        m_stops(tables.stops[static_cast<std::size_t>(width)])
  {
  }

  template <std::size_t kPiece>
  __attribute__((always_inline)) void Write()
  {
    const std::size_t size = m_text.size();
    Step step{m_room.Start(), 0};
    for (std::size_t start = 0; start < size; start += kStretch) {
      const std::size_t blocks = FindStops(start);
      // The blocks from whose stops a piece may be read come first.
      std::size_t whole = std::min(blocks, (size - start) / 64);
      if (whole > 0 && start + 64 * whole + 64 > size)
        --whole;
      const std::size_t stretchEnd = std::min(start + kStretch, size);
      step = Walk<true, kPiece>(step, start, stretchEnd, 0, whole);
      step = Walk<false, kPiece>(step, start, stretchEnd, whole, blocks);
    }
    char* out = Put(step.out, m_text.data() + step.at, size - step.at);
    while (!m_open.empty())
      out = CloseInnermost<kPiece>(m_room.Ensure(out, ShortText::kRoom));
    m_room.Finish(out);
  }

private:
  // The text is looked at in stretches of this many blocks of 64 bytes.
  static constexpr std::size_t kBlocks = 64;
  static constexpr std::size_t kStretch = 64 * kBlocks;

  struct Step {
    char* out;
    std::size_t at;
  };

  // Writes the text up to each of the stops of the blocks `first` to `last`
  // of the stretch from `start` to `stretchEnd` and what the stop stands
  // for. The stops are taken from the bits of each block, not from a list
  // of places made first: that would store and load every place once more.
  // With `kWhole` runs go over in pieces of `kPiece` bytes, past their end
  // into room that the next piece overwrites. What every step uses is held
  // in locals, which writing through a char pointer cannot change.
  template <bool kWhole, std::size_t kPiece>
  __attribute__((always_inline)) Step Walk(Step step, std::size_t start, std::size_t stretchEnd,
                                           std::size_t first, std::size_t last)
  {
    // Runs go over at least 32 bytes a turn, as two pieces where the
    // vectors are narrower: a loop that ends less often is guessed wrong less
    // often.
    constexpr std::size_t kStride = std::max<std::size_t>(kPiece, 32);
    const char* const data = m_text.data();
    const ByteEntry* const bytes = m_tables.bytes.data();
    std::size_t at = step.at;  // all of the text before it is written
    // Room for the rest of the stretch written as it is, and a short text
    // for each stop: a step that writes more makes room again.
    const auto makeRoom = [&](char* out, std::size_t block) {
      return m_room.Ensure(out, (stretchEnd - std::min(at, stretchEnd)) +
                                    StopsFrom(block, last) * ShortText::kRoom + kStep);
    };
    char* out = makeRoom(step.out, first);
    for (std::size_t block = first; block != last; ++block) {
      const std::size_t blockStart = start + 64 * block;
      for (std::uint64_t mask = m_masks[block]; mask != 0; mask &= mask - 1) {
        const std::size_t stop = blockStart + static_cast<std::size_t>(__builtin_ctzll(mask));
        if (stop < at)
          continue;  // inside a tag or character written before
        const std::size_t run = stop - at;
        if (kWhole) {
          std::size_t done = 0;
          do {
            for (std::size_t part = 0; part < kStride; part += kPiece)
              CopyPiece<kPiece>(out + done + part, data + at + done + part);
            done += kStride;
          } while (done < run);
        } else {
          std::memcpy(out, data + at, run);
        }
        out += run;
        const ByteEntry& entry = bytes[static_cast<unsigned char>(data[stop])];
        if (entry.action == ByteAction::Replace) {
          out = PutShort<kPiece>(out, entry.replacement);
          at = stop + 1;
          continue;
        }
        const Step next = Special<kWhole, kPiece>(out, stop, entry);
        at = next.at;
        out = next.out - out > static_cast<std::ptrdiff_t>(ShortText::kRoom)
                  ? makeRoom(next.out, block)
                  : next.out;
      }
    }
    return {out, at};
  }

  // How many stops the blocks `first` to `last` hold.
  std::size_t StopsFrom(std::size_t first, std::size_t last) const
  {
    std::size_t count = 0;
#pragma GCC unroll 4
    for (std::size_t block = first; block < last; ++block)
      count += static_cast<std::size_t>(__builtin_popcountll(m_masks[block]));
    return count;
  }

  // Finds the stops of the stretch from `start` on; returns how many blocks
  // it has. A last block that is cut off is looked at in a copy, where what
  // follows its end is no stop.
  std::size_t FindStops(std::size_t start)
  {
    const std::size_t left = m_text.size() - start;
    const std::size_t whole = std::min(kBlocks, left / 64);
    m_stops.FindInBlocks(m_text.data() + start, whole, m_masks.data());
    const std::size_t cut = left % 64;
    if (whole == kBlocks || cut == 0)
      return whole;
    char last[64] = {};
    std::memcpy(last, m_text.data() + start + 64 * whole, cut);
    m_stops.FindInBlocks(last, 1, &m_masks[whole]);
    m_masks[whole] &= (std::uint64_t{1} << cut) - 1;
    return whole + 1;
  }

  // What the byte at `at` stands for where the table has no plain
  // replacement: markup, or a character the escaper is asked about.
  // Has room for a short text.
  template <bool kWhole, std::size_t kPiece>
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
        return {Markup<kPiece>(out, tag), at + tag.length};
      if (entry.replacement.present)
        return {PutShort<kPiece>(out, entry.replacement), at + 1};
    }
    return Ask(out, at);
  }

  // The character at `at` as the escaper writes it. It sees the byte
  // written last for this field, if any (LaTeX breaks up "--"), never what
  // stands before the field.
  __attribute__((noinline)) Step Ask(char* out, std::size_t at);

  // Has room for a short text.
  template <std::size_t kPiece>
  __attribute__((always_inline)) char* Markup(char* out, const TagAt& tag)
  {
    const auto index = static_cast<std::size_t>(tag.tag);
    if (!m_tables.keeps[index])
      return out;
    if (!tag.closing) {
      m_open.push_back(tag.tag);
      return PutTagText<kPiece>(out, false, index);
    }
    if (!m_open.empty() && m_open.back() == tag.tag) [[likely]]
      return CloseInnermost<kPiece>(out);
    return CloseUpTo(out, tag.tag);
  }

  // A closing tag closes what was opened inside its element too; one that
  // closes nothing is dropped, so the markup always pairs up.
  __attribute__((noinline)) char* CloseUpTo(char* out, InlineTag tag);

  // Has room for a short text.
  template <std::size_t kPiece>
  char* CloseInnermost(char* out)
  {
    const auto index = static_cast<std::size_t>(m_open.back());
    m_open.pop_back();
    return PutTagText<kPiece>(out, true, index);
  }

  // What opens or closes a tag: its short text, or the escaper's own
  // where it was too long for one. Has room for a short text.
  template <std::size_t kPiece>
  char* PutTagText(char* out, bool closing, std::size_t index)
  {
    const ShortText& text = closing ? m_tables.close[index] : m_tables.open[index];
    return text.present ? PutShort<kPiece>(out, text) : PutLongTagText(out, closing, index);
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
  std::array<std::uint64_t, kBlocks> m_masks;  // the stops of a stretch, as bits
  std::vector<InlineTag> m_open;               // markup opened and not yet closed, innermost last
  std::string m_scratch;
};

#if defined(__x86_64__)
// The vector widths: where the stops are found with vectors, runs and short
// texts go over with them too.
void WriteWithSsse3(CEscapeWriter& writer);
void WriteWithAvx2(CEscapeWriter& writer);
void WriteWithAvx512(CEscapeWriter& writer);
#endif

}  // namespace escape_writing
