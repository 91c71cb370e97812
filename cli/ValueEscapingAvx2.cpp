// The value escaper's AVX2 width: 32 bytes a step.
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

#define LEXORIA_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))

constexpr LowBitTables<16> kLowBitTables = MakeLowBitTables<16>();

LEXORIA_AVX2_TARGET inline __m256i Broadcast16(const std::array<char, 16>& table)
{
  return _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(table.data())));
}

// Where the 32 `bytes` are escaped bytes: all ones there, else zero. (A byte
// from 0x80 up looks up zero, which it never equals.)
LEXORIA_AVX2_TARGET inline __m256i Escaped32(__m256i bytes)
{
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(Broadcast16(kLowBitTables.escaped), bytes), bytes);
}

// Copies the 32 bytes at `from` to `out`.
LEXORIA_AVX2_TARGET inline void Store32(const char* from, char* out)
{
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
}

// Writes the 8 bytes in the low half of `bytes`, with backslashes from the
// high half, to `out` spread out as the escapes say (stores 16 bytes);
// returns the end of them. The escapes come as the offset of their spread in
// kSpread8, as that is two cheap steps from the mask of a half block.
LEXORIA_AVX2_TARGET inline char* Spread(__m128i bytes, std::uint32_t offset, char* out)
{
  const auto* const spread = reinterpret_cast<const char*>(kSpread8.data()) + offset;
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_shuffle_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(spread))));
  return out + static_cast<unsigned char>(spread[offsetof(Spread8, size)]);
}

// Writes the 32 bytes at `half`, loaded in `bytes`, with the escaped bytes
// `escapedBytes`, to `out`; returns the end of what it wrote. A lone escape
// (the common case) costs two stores of 32 bytes around it; more escapes
// are spread out eight bytes at a time. Reads up to 32 bytes past the half.
LEXORIA_AVX2_TARGET inline char* WriteHalf(const char* half, __m256i bytes, __m256i escapedBytes,
                                           std::uint32_t escaped, char* out)
{
  if (escaped == 0) {
    Store32(half, out);
    return out + 32;
  }
  if ((escaped & (escaped - 1)) == 0) {
    const auto stop = static_cast<std::size_t>(__builtin_ctz(escaped));
    Store32(half, out);
    std::memcpy(out + stop, kEscapePairs[static_cast<unsigned char>(half[stop])].data(), 2);
    Store32(half + stop + 1, out + stop + 2);
    return out + 33;
  }
  const __m256i withLetters = _mm256_blendv_epi8(
      bytes, _mm256_shuffle_epi8(Broadcast16(kLowBitTables.letter), bytes), escapedBytes);
  // Each group of 8 bytes beside 8 backslashes: groups 0 and 2, then 1 and 3.
  const __m256i backslashes = _mm256_set1_epi8('\\');
  const __m256i evens = _mm256_unpacklo_epi64(withLetters, backslashes);
  const __m256i odds = _mm256_unpackhi_epi64(withLetters, backslashes);
  static_assert(sizeof(Spread8) == 32);
  constexpr std::uint32_t kOffsets = 0xFF * sizeof(Spread8);
  out = Spread(_mm256_castsi256_si128(evens), (escaped << 5) & kOffsets, out);
  out = Spread(_mm256_castsi256_si128(odds), (escaped >> 3) & kOffsets, out);
  out = Spread(_mm256_extracti128_si256(evens, 1), (escaped >> 11) & kOffsets, out);
  return Spread(_mm256_extracti128_si256(odds, 1), (escaped >> 19) & kOffsets, out);
}

// A block of 64 bytes in two halves of 32, with the escapes of each.
struct HalfBlocks {
  LEXORIA_AVX2_TARGET explicit HalfBlocks(const char* block)
      : low(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block))),
        high(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32))),
        lowEscaped(Escaped32(low)), highEscaped(Escaped32(high)),
        lowMask(static_cast<std::uint32_t>(_mm256_movemask_epi8(lowEscaped))),
        highMask(static_cast<std::uint32_t>(_mm256_movemask_epi8(highEscaped)))
  {
  }

  bool Clean() const { return (lowMask | highMask) == 0; }

  __m256i low;
  __m256i high;
  __m256i lowEscaped;
  __m256i highEscaped;
  std::uint32_t lowMask;
  std::uint32_t highMask;
};

// Finds the escapes of a block of 64 bytes in two halves and writes each
// half of a block with escapes on its own.
LEXORIA_AVX2_TARGET void WriteHalfBlocks(std::string_view value, const WriteFunction& write)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  // The copies read up to half a block past the block.
  const std::size_t ends = value.size() < 2 * kBlock ? 0 : value.size() - 2 * kBlock + 1;
  std::size_t at = 0;
  while (at < ends) {
    HalfBlocks block(data + at);
    if (block.Clean()) {
      at += kBlock;
      continue;
    }
    place = output.MakeRoom(place, at, kSpare);
    // The blocks with escapes that follow one another, while there is room.
    char* out = place.out;
    const std::size_t last = std::min(ends, at + output.BlocksWithRoom(out) * kBlock);
    do {
      out = WriteHalf(data + at, block.low, block.lowEscaped, block.lowMask, out);
      out = WriteHalf(data + at + 32, block.high, block.highEscaped, block.highMask, out);
      at += kBlock;
      if (at >= last)
        break;
      block = HalfBlocks(data + at);
    } while (!block.Clean());
    place = {out, at};
  }
  output.Finish(place, at);
}

}  // namespace

// A plain function, so that its callers need not be compiled for AVX2.
void WriteByHalfBlocks(std::string_view value, const WriteFunction& write)
{
  WriteHalfBlocks(value, write);
}

}  // namespace value_escaping

#endif
