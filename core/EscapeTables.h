#pragma once

#include "core/FieldEscapers.h"
#include "record/ByteStops.h"

#include <array>
#include <cstdint>
#include <string_view>

// What one escaper does with each byte, worked out once from the escaper
// itself, so that escaping a field looks a byte up instead of asking.

// A short text kept in room of a fixed size, copied whole: cheaper than a
// copy of its exact length.
struct ShortText {
  static constexpr std::size_t kRoom = 32;
  std::array<char, kRoom> bytes{};
  std::uint8_t length = 0;
  bool present = false;  // false: the text did not fit

  static ShortText Of(std::string_view text);
};

// What to do at a byte the scan stops at.
enum class ByteAction : std::uint8_t {
  Replace,  // write its replacement, whatever stands before it
  Markup,   // '<': an inline tag, or else the character
  Ask,      // decode the character and ask the escaper: bytes from 0x80 up, and
            // characters whose text depends on what was written before them
};

// A whole cache line, found by a shift.
struct alignas(64) ByteEntry {
  ShortText replacement;
  ByteAction action = ByteAction::Ask;
};

struct EscapeTables {
  explicit EscapeTables(const FieldEscaper& formatEscaper);

  const FieldEscaper& escaper;
  // Every byte from 0x80 up, '<' and the ASCII characters the escaper
  // changes, for a scan of each step width.
  std::array<CByteStops, 4> stops;
  std::array<ByteEntry, 256> bytes;
  std::array<bool, kInlineTagCount> keeps;  // false: the tag is dropped
  std::array<ShortText, kInlineTagCount> open;
  std::array<ShortText, kInlineTagCount> close;
};

// The tables of a format.
const EscapeTables& TablesFor(FieldFormat format);
