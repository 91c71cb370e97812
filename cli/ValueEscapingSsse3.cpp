// The value escaper's SSSE3 width, which x86-64 processors without AVX2 have
// (all but the oldest): 16 bytes a step.
#if defined(__x86_64__)

#include "cli/EscapedOutput.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace value_escaping {
namespace {

#define LEXORIA_SSSE3_TARGET __attribute__((target("ssse3")))

constexpr LowBitTables<16> kLowBitTables = MakeLowBitTables<16>();

// Looked up by the low four bits of an escaped byte: what turns it into its
// letter when xored.
alignas(16) constexpr std::array<char, 16> kToLetter = [] {
  std::array<char, 16> toLetter{};
  for (std::size_t i = 0; i < 16; ++i)
    toLetter[i] = static_cast<char>(kLowBitTables.escaped[i] ^ kLowBitTables.letter[i]);
  return toLetter;
}();

LEXORIA_SSSE3_TARGET inline __m128i Load16(const void* at)
{
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

LEXORIA_SSSE3_TARGET inline void Store16(char* out, __m128i bytes)
{
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Writes the 8 bytes in the low half of `bytes`, with backslashes from the
// high half, to `out` spread out as the escapes `escaped` say (stores 16
// bytes); returns the end of them.
LEXORIA_SSSE3_TARGET inline char* Spread(__m128i bytes, std::uint32_t escaped, char* out)
{
  const Spread8& spread = kSpread8[escaped];
  Store16(out, _mm_shuffle_epi8(bytes, Load16(spread.from.data())));
  return out + spread.size;
}

// Writes the 16 bytes at `chunk`, loaded in `bytes`, with the escaped bytes
// `escapedBytes` (as bits `escaped`), to `out`; returns the end of what it
// wrote. A lone escape (the common case) costs two copies around it; more
// escapes are spread out eight bytes at a time. Reads up to 16 bytes past
// the chunk; stores up to 16 bytes past what it wrote.
LEXORIA_SSSE3_TARGET inline char* WriteChunk(const char* chunk, __m128i bytes, __m128i escapedBytes,
                                             std::uint32_t escaped, char* out)
{
  if (escaped == 0) {
    Store16(out, bytes);
    return out + 16;
  }
  if ((escaped & (escaped - 1)) == 0) {
    const auto stop = static_cast<std::size_t>(__builtin_ctz(escaped));
    Store16(out, bytes);
    std::memcpy(out + stop, kEscapePairs[static_cast<unsigned char>(chunk[stop])].data(), 2);
    Store16(out + stop + 2, Load16(chunk + stop + 1));
    return out + 17;
  }
  const __m128i withLetters = _mm_xor_si128(
      bytes, _mm_and_si128(escapedBytes, _mm_shuffle_epi8(Load16(kToLetter.data()), bytes)));
  const __m128i backslashes = _mm_set1_epi8('\\');
  out = Spread(_mm_unpacklo_epi64(withLetters, backslashes), escaped & 0xFF, out);
  return Spread(_mm_unpackhi_epi64(withLetters, backslashes), escaped >> 8, out);
}

// Where the 16 `bytes` are escaped bytes: all ones there, else zero. (A byte
// from 0x80 up looks up zero, which it never equals.)
LEXORIA_SSSE3_TARGET inline __m128i Escaped16(__m128i bytes)
{
  return _mm_cmpeq_epi8(_mm_shuffle_epi8(Load16(kLowBitTables.escaped.data()), bytes), bytes);
}

// Writes the 32 bytes at `half`, loaded in `low` and `high`, with the
// escaped bytes `escapedLow` and `escapedHigh` (as bits `escaped`), to `out`;
// returns the end of what it wrote. A half without escapes or with a lone
// one (the common cases) goes in two copies and where the output goes then
// hangs on no look at the text; else each chunk goes on its own. Reads up to
// 32 bytes past the half.
LEXORIA_SSSE3_TARGET inline char* WriteHalf(const char* half, __m128i low, __m128i high,
                                            __m128i escapedLow, __m128i escapedHigh,
                                            std::uint32_t escaped, char* out)
{
  if (escaped == 0) {
    Store16(out, low);
    Store16(out + 16, high);
    return out + 32;
  }
  if ((escaped & (escaped - 1)) == 0) {
    const auto stop = static_cast<std::size_t>(__builtin_ctz(escaped));
    Store16(out, low);
    Store16(out + 16, high);
    std::memcpy(out + stop, kEscapePairs[static_cast<unsigned char>(half[stop])].data(), 2);
    Store16(out + stop + 2, Load16(half + stop + 1));
    Store16(out + stop + 18, Load16(half + stop + 17));
    return out + 33;
  }
  out = WriteChunk(half, low, escapedLow, escaped & 0xFFFF, out);
  return WriteChunk(half + 16, high, escapedHigh, escaped >> 16, out);
}

// A block of 64 bytes in four chunks of 16, with the escapes of each.
struct QuarterBlocks {
  LEXORIA_SSSE3_TARGET explicit QuarterBlocks(const char* block)
  {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i) {
      bytes[i] = Load16(block + 16 * i);
      escaped[i] = Escaped16(bytes[i]);
    }
  }

  LEXORIA_SSSE3_TARGET bool Clean() const
  {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(escaped[0], escaped[1]), _mm_or_si128(escaped[2], escaped[3]));
    return _mm_movemask_epi8(any) == 0;
  }

  __m128i bytes[4];
  __m128i escaped[4];
};

// Finds the escapes of a block of 64 bytes in four chunks and writes each
// chunk of a block with escapes on its own.
LEXORIA_SSSE3_TARGET void WriteQuarterBlocks(std::string_view value, const WriteFunction& write)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  // The copies read up to half a block past the block.
  const std::size_t ends = value.size() < 3 * kBlock / 2 ? 0 : value.size() - 3 * kBlock / 2 + 1;
  std::size_t at = 0;
  while (at < ends) {
    QuarterBlocks block(data + at);
    if (block.Clean()) {
      at += kBlock;
      continue;
    }
    place = output.MakeRoom(place, at, kSpare);
    // The blocks that follow one another, while they have escapes and there
    // is room for them.
    char* out = place.out;
    const std::size_t last = std::min(ends, at + output.BlocksWithRoom(out) * kBlock);
    for (;;) {
      const auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(block.escaped[0])) |
                       static_cast<std::uint32_t>(_mm_movemask_epi8(block.escaped[1])) << 16;
      const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(block.escaped[2])) |
                        static_cast<std::uint32_t>(_mm_movemask_epi8(block.escaped[3])) << 16;
      if ((low | high) == 0)
        break;
      out = WriteHalf(data + at, block.bytes[0], block.bytes[1], block.escaped[0], block.escaped[1],
                      low, out);
      out = WriteHalf(data + at + 32, block.bytes[2], block.bytes[3], block.escaped[2],
                      block.escaped[3], high, out);
      at += kBlock;
      if (at >= last)
        break;
      block = QuarterBlocks(data + at);
    }
    place = {out, at};
  }
  output.Finish(place, at);
}

}  // namespace

// A plain function, so that its callers need not be compiled for SSSE3.
void WriteByQuarterBlocks(std::string_view value, const WriteFunction& write)
{
  WriteQuarterBlocks(value, write);
}

}  // namespace value_escaping

#endif
