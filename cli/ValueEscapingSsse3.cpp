// The value escaper's SSSE3 width, which x86-64 processors without AVX2 have
// (all but the oldest): 16 bytes a step.
#if defined(__x86_64__)

#include "cli/EscapedOutput.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace value_escaping {
namespace {

#define LEXORIA_SSSE3_TARGET __attribute__((target("ssse3,popcnt")))

constexpr LowBitTables<16> kLowBitTables = MakeLowBitTables<16>();

LEXORIA_SSSE3_TARGET inline __m128i Load16(const void* at)
{
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

LEXORIA_SSSE3_TARGET inline void Store16(char* out, __m128i bytes)
{
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Where the 16 `bytes` are escaped bytes: all ones there, else zero. (A byte
// from 0x80 up looks up zero, which it never equals.)
LEXORIA_SSSE3_TARGET inline __m128i Escaped16(__m128i bytes)
{
  return _mm_cmpeq_epi8(_mm_shuffle_epi8(Load16(kLowBitTables.escaped.data()), bytes), bytes);
}

// Writes the 8 bytes in the low half of `bytes`, with backslashes from the
// high half, to `out` spread out as the escapes `escaped` say (stores 16
// bytes); returns the end of them.
LEXORIA_SSSE3_TARGET inline char* Spread(__m128i bytes, std::uint32_t escaped, char* out)
{
  Store16(out, _mm_shuffle_epi8(bytes, Load16(kSpread8[escaped].from.data())));
  return out + 8 + __builtin_popcount(escaped);
}

// Writes the 16 bytes at `chunk`, loaded in `bytes`, with the escaped bytes
// `escapedBytes` (as bits `escaped`), to `out`; returns the end of what it
// wrote. A lone escape (the common case) costs two stores around it; more
// escapes are spread out eight bytes at a time. Reads up to 16 bytes past
// the chunk.
LEXORIA_SSSE3_TARGET inline char* WriteChunk(const char* chunk, __m128i bytes,
                                             __m128i escapedBytes, std::uint32_t escaped,
                                             char* out)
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
  const __m128i letters = _mm_shuffle_epi8(Load16(kLowBitTables.letter.data()), bytes);
  const __m128i withLetters =
      _mm_or_si128(_mm_and_si128(escapedBytes, letters), _mm_andnot_si128(escapedBytes, bytes));
  const __m128i backslashes = _mm_set1_epi8('\\');
  out = Spread(_mm_unpacklo_epi64(withLetters, backslashes), escaped & 0xFF, out);
  return Spread(_mm_unpackhi_epi64(withLetters, backslashes), escaped >> 8, out);
}

// Finds the escapes of a block of 64 bytes in four chunks and writes each
// chunk of a block with escapes on its own.
LEXORIA_SSSE3_TARGET void WriteQuarterBlocks(std::string_view value, const WriteFunction& write)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  std::size_t at = 0;
  // The copies read up to a chunk past the block.
  for (; at + kBlock + 16 <= value.size(); at += kBlock) {
    const char* const block = data + at;
    __m128i bytes[4];
    __m128i escapedBytes[4];
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i) {
      bytes[i] = Load16(block + 16 * i);
      escapedBytes[i] = Escaped16(bytes[i]);
    }
    const __m128i any = _mm_or_si128(_mm_or_si128(escapedBytes[0], escapedBytes[1]),
                                     _mm_or_si128(escapedBytes[2], escapedBytes[3]));
    if (_mm_movemask_epi8(any) == 0)
      continue;
    if (!output.Ready(place, at))
      place = output.MakeRoom(place, at, kSpare);
    char* out = place.out;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i)
      out = WriteChunk(block + 16 * i, bytes[i], escapedBytes[i],
                       static_cast<std::uint32_t>(_mm_movemask_epi8(escapedBytes[i])), out);
    place = {out, at + kBlock};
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
