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
// high half, to `out` spread out as the escapes say (stores 16 bytes);
// returns the end of them. The escapes come as the offset of their spread in
// kSpread8.
LEXORIA_SSSE3_TARGET inline char* Spread(__m128i bytes, std::uint32_t offset, char* out)
{
  const auto* const spread = reinterpret_cast<const char*>(kSpread8.data()) + offset;
  Store16(out, _mm_shuffle_epi8(bytes, Load16(spread)));
  return out + static_cast<unsigned char>(spread[offsetof(Spread8, size)]);
}

// Writes the 16 bytes at `chunk`, loaded in `bytes`, with the escaped bytes
// `escapedBytes` (as bits `escaped`), to `out`; returns the end of what it
// wrote. A lone escape (the common case: a line end now and then) costs two
// copies around it and is kept in line; more escapes are spread out eight
// bytes at a time. Reads up to 16 bytes past the chunk; stores up to 16
// bytes past what it wrote.
LEXORIA_SSSE3_TARGET inline char* WriteChunk(const char* chunk, __m128i bytes, __m128i escapedBytes,
                                             std::uint32_t escaped, char* out)
{
  if (escaped == 0) {
    Store16(out, bytes);
    return out + 16;
  }
  if (__builtin_expect((escaped & (escaped - 1)) == 0, 1)) {
    const std::size_t stop = static_cast<unsigned>(__builtin_ctz(escaped));
    Store16(out, bytes);
    std::memcpy(out + stop, kEscapePairs[static_cast<unsigned char>(chunk[stop])].data(), 2);
    Store16(out + stop + 2, Load16(chunk + stop + 1));
    return out + 17;
  }
  const __m128i withLetters = _mm_xor_si128(
      bytes, _mm_and_si128(escapedBytes, _mm_shuffle_epi8(Load16(kToLetter.data()), bytes)));
  const __m128i backslashes = _mm_set1_epi8('\\');
  static_assert(sizeof(Spread8) == 32);
  constexpr std::uint32_t kOffsets = 0xFF * sizeof(Spread8);
  out = Spread(_mm_unpacklo_epi64(withLetters, backslashes), (escaped << 5) & kOffsets, out);
  return Spread(_mm_unpackhi_epi64(withLetters, backslashes), (escaped >> 3) & kOffsets, out);
}

// Where the 16 `bytes` are escaped bytes: all ones there, else zero. (A byte
// from 0x80 up looks up zero, which it never equals.)
LEXORIA_SSSE3_TARGET inline __m128i Escaped16(__m128i bytes)
{
  return _mm_cmpeq_epi8(_mm_shuffle_epi8(Load16(kLowBitTables.escaped.data()), bytes), bytes);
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
// chunk of a block with escapes on its own, the cheapest way for its escapes.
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
    // The blocks with escapes that follow one another, while there is room.
    char* out = place.out;
    const char* from = data + at;
    const char* const last = data + std::min(ends, at + output.BlocksWithRoom(out) * kBlock);
    for (;;) {
      // The escapes of each chunk, which its writing needs, also tell whether
      // the block has any: fewer steps than a look at the whole block first.
      std::uint32_t escaped[4];
#pragma GCC unroll 4
      for (std::size_t i = 0; i < 4; ++i)
        escaped[i] = static_cast<std::uint32_t>(_mm_movemask_epi8(block.escaped[i]));
      if ((escaped[0] | escaped[1] | escaped[2] | escaped[3]) == 0)
        break;
#pragma GCC unroll 4
      for (std::size_t i = 0; i < 4; ++i)
        out = WriteChunk(from + 16 * i, block.bytes[i], block.escaped[i], escaped[i], out);
      from += kBlock;
      if (from >= last)
        break;
      block = QuarterBlocks(from);
    }
    at = static_cast<std::size_t>(from - data);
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
