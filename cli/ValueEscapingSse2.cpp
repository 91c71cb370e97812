// The value escaper's SSE2 width, which every x86-64 processor has: 16 bytes
// a step.
#if defined(__x86_64__)

#include "cli/EscapedOutput.h"

#include <emmintrin.h>

#include <cstdint>

namespace value_escaping {
namespace {

// The escapes of a block of 64 bytes as bits. A tab and a CR differ only in
// the bit of 4.
inline std::uint64_t EscapesInBlock(const char* block)
{
  const __m128i slash = _mm_set1_epi8('\\');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i four = _mm_set1_epi8(4);
  __m128i found[4];
#pragma GCC unroll 4
  for (std::size_t i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
    found[i] = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, slash), _mm_cmpeq_epi8(bytes, lf)),
        _mm_cmpeq_epi8(_mm_or_si128(bytes, four), cr));
  }
  const __m128i any =
      _mm_or_si128(_mm_or_si128(found[0], found[1]), _mm_or_si128(found[2], found[3]));
  if (_mm_movemask_epi8(any) == 0)
    return 0;
  std::uint64_t escaped = 0;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < 4; ++i)
    escaped |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found[i])))
               << (16 * i);
  return escaped;
}

}  // namespace

void WriteByQuarterBlocks(std::string_view value, const WriteFunction& write)
{
  WriteByChunks<16>(value, write, [](const char* block) { return EscapesInBlock(block); });
}

}  // namespace value_escaping

#endif
