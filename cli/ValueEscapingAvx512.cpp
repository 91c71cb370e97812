// The value escaper's AVX-512 width: 64 bytes a step, escapes spread out by
// VBMI2's expand.
#if defined(__x86_64__)

#include "cli/EscapedOutput.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace value_escaping {
namespace {

#define LEXORIA_SPREAD_TARGET                                                                      \
  __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")))

constexpr LowBitTables<64> kSixBitTables = MakeLowBitTables<64>();

// Spreads the 32 bytes in the low half of `bytes`, whose escaped bytes
// `escaped` already hold their letters, out to `out` at once: the bytes go
// to the places a mask names, backslashes into the gaps. Stores 64 bytes;
// returns how many of them are the escaped half block.
LEXORIA_SPREAD_TARGET inline std::size_t Spread32(__m512i bytes, std::uint32_t escaped, char* out)
{
  constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAu;
  constexpr std::uint64_t kEven = 0x5555555555555555u;
  // Byte i owns two places, 2i for its backslash and 2i + 1 for itself;
  // the places taken, packed, say which output bytes are the block's.
  const std::uint64_t own = _pext_u64(kOdd, kOdd | _pdep_u64(escaped, kEven));
  _mm512_storeu_si512(out, _mm512_mask_expand_epi8(_mm512_set1_epi8('\\'), own, bytes));
  return 32 + static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(escaped)));
}

// Copies the 32 bytes at `half` to `out`.
LEXORIA_SPREAD_TARGET inline std::size_t Copy32(const char* half, char* out)
{
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(half)));
  return 32;
}

// Finds the escapes of a block of 64 bytes with one table look-up and
// spreads a block with escapes out, each half with escapes in one store
// (the spreading is the costly part, and escapes are mostly sparse, so a
// half without is copied as it is).
LEXORIA_SPREAD_TARGET void WriteVectors(std::string_view value, const WriteFunction& write)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  const __m512i escapedBytes = _mm512_load_si512(kSixBitTables.escaped.data());
  const __m512i letters = _mm512_load_si512(kSixBitTables.letter.data());
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  std::size_t at = 0;
  for (; at + kBlock <= value.size(); at += kBlock) {
    __m512i block = _mm512_loadu_si512(data + at);
    // (The masked forms with every bit set, as the plain ones leave g++ 12
    // warning of an undefined start value.)
    const std::uint64_t escaped =
        _mm512_cmpeq_epi8_mask(_mm512_maskz_permutexvar_epi8(kAll, block, escapedBytes), block);
    if (escaped == 0)
      continue;
    if (!output.Ready(place, at))
      place = output.MakeRoom(place, at, kSpare);
    place.runStart = at + kBlock;
    block = _mm512_mask_permutexvar_epi8(block, escaped, block, letters);
    const auto low = static_cast<std::uint32_t>(escaped);
    const auto high = static_cast<std::uint32_t>(escaped >> 32);
    place.out += low == 0 ? Copy32(data + at, place.out) : Spread32(block, low, place.out);
    place.out +=
        high == 0 ? Copy32(data + at + 32, place.out)
                  : Spread32(_mm512_maskz_shuffle_i64x2(0xFF, block, block, 0xEE), high, place.out);
  }
  output.Finish(place, at);
}

}  // namespace

// A plain function, so that its callers need not be compiled for AVX-512.
void WriteByVectors(std::string_view value, const WriteFunction& write)
{
  WriteVectors(value, write);
}

}  // namespace value_escaping

#endif
