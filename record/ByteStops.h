#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A set of bytes a scan stops at, looked for a vector of bytes at a time:
// the runs of text between them go over in one piece (an escaper copies what
// needs no escape). With `stopAtHigh` every byte from 0x80 up stops the scan
// too; other bytes from 0x80 up are not allowed in `bytes`.
class CByteStops {
public:
  // How many bytes are looked at in one step: a vector as wide as the
  // processor offers, or one (every width finds the same stops).
  enum class Width { Byte, Vector16, Vector32, Vector64 };

  // The widest step this processor can take.
  static Width Widest();

  CByteStops(std::string_view bytes, bool stopAtHigh, Width width = Widest());

  // The stops in `count` blocks of 64 bytes from `data` on, as bits: bit i
  // of masks[b] for data[64 * b + i]. A caller with many stops handles a
  // block of them at a time.
  void FindInBlocks(const char* data, std::size_t count, std::uint64_t* masks) const;

  bool Contains(char c) const { return m_member[static_cast<unsigned char>(c)]; }

  // A byte b below 0x80 is in the set when the entry of its low four bits
  // and the entry of its high four bits share a bit.
  struct NibbleTables {
    alignas(16) std::array<std::uint8_t, 16> low;
    alignas(16) std::array<std::uint8_t, 16> high;
    // The bit of each high four bits below 8 whether or not a member has
    // them; from 8 up zero where every byte from 0x80 up is a member, else
    // all ones. A byte whose low four bits look up zero (as the byte shuffle
    // gives for one from 0x80 up) then shares all bits of this entry exactly
    // when it is in the set: one compare where the entries only share a bit.
    alignas(16) std::array<std::uint8_t, 16> highExact;
    // Where no two members below 0x80 share their low four bits, the
    // member with the low bits of each entry, or a byte with other low bits:
    // a byte below 0x80 is then in the set when it equals its entry.
    alignas(16) std::array<std::uint8_t, 16> byLowBits;
    bool oneByLowBits = false;
  };

private:
  std::array<bool, 256> m_member{};
  NibbleTables m_tables{};
  bool m_stopAtHigh = false;
  Width m_width;
};

// Walks the stops of one text from left to right, with the stops of several
// blocks of 64 bytes found at a time.
class CStopWalker {
public:
  CStopWalker(const CByteStops& stops, std::string_view text) : m_stops(stops), m_text(text) {}

  // Where the first stop at or after `from` stands, or the size of the text.
  // `from` must not be smaller than in the call before.
  std::size_t Next(std::size_t from)
  {
    for (;;) {
      if (from >= m_text.size())
        return m_text.size();
      if (from >= m_end)
        Load(from - from % 64);
      const std::size_t block = (from - m_start) / 64;
      const std::uint64_t mask = m_masks[block] & (~std::uint64_t{0} << (from - m_start) % 64);
      if (mask != 0)
        return m_start + 64 * block + static_cast<std::size_t>(__builtin_ctzll(mask));
      from = m_start + 64 * (block + 1);
    }
  }

private:
  static constexpr std::size_t kBlocks = 8;

  // Finds the stops of the blocks from `start` on.
  void Load(std::size_t start);

  const CByteStops& m_stops;
  std::string_view m_text;
  std::size_t m_start = 0;  // where the first block of `m_masks` begins
  std::size_t m_end = 0;    // where the last one ends
  std::array<std::uint64_t, kBlocks> m_masks{};
};
