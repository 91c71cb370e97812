#include "record/ByteStops.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)

// Where the first byte of the set at or after `at` stands; at most 31 bytes
// before the end when none does, for the caller to look at one by one.
__attribute__((target("avx2"))) std::size_t FindAvx2(const char* data, std::size_t size,
                                                     std::size_t at,
                                                     const CByteStops::NibbleTables& tables,
                                                     bool stopAtHigh)
{
  const __m128i low128 = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.low.data()));
  const __m128i high128 = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.high.data()));
  const __m256i low = _mm256_broadcastsi128_si256(low128);
  const __m256i high = _mm256_broadcastsi128_si256(high128);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i zero = _mm256_setzero_si256();
  for (; at + 32 <= size; at += 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
    const __m256i lows = _mm256_shuffle_epi8(low, _mm256_and_si256(block, nibble));
    const __m256i highs =
        _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(block, 4), nibble));
    const __m256i outside = _mm256_cmpeq_epi8(_mm256_and_si256(lows, highs), zero);
    auto hits = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(outside));
    if (stopAtHigh)
      hits |= static_cast<std::uint32_t>(_mm256_movemask_epi8(block));
    if (hits != 0)
      return at + static_cast<std::size_t>(__builtin_ctz(hits));
  }
  return at;
}

bool HasAvx2()
{
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif

}  // namespace

CByteStops::CByteStops(std::string_view bytes, bool stopAtHigh) : m_stopAtHigh(stopAtHigh)
{
  for (const char c : bytes)
    m_member[static_cast<unsigned char>(c)] = true;
  for (std::size_t c = 0x80; stopAtHigh && c < m_member.size(); ++c)
    m_member[c] = true;
  for (std::size_t c = 0; c < 0x80; ++c) {
    if (m_member[c]) {
      m_tables.low[c & 0x0F] = static_cast<std::uint8_t>(m_tables.low[c & 0x0F] | (1u << (c >> 4)));
      m_tables.high[c >> 4] = static_cast<std::uint8_t>(1u << (c >> 4));
    }
  }
}

std::size_t CByteStops::Find(std::string_view text, std::size_t from) const
{
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
#if defined(__x86_64__)
  if (HasAvx2())
    at = FindAvx2(data, size, at, m_tables, m_stopAtHigh);
#endif
  for (; at < size; ++at)
    if (m_member[static_cast<unsigned char>(data[at])])
      return at;
  return size;
}
