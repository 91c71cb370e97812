#include "record/ByteStops.h"

#include <algorithm>
#include <cstring>

// aarch64 in its usual little-endian order only: there the lanes of a
// vector and the bits of a mask made of them follow the bytes in memory.
#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__AARCH64EL__)
#include <arm_neon.h>
#endif

namespace {

#if defined(__x86_64__)

// The 16-byte width takes SSSE3 for its byte shuffle, which x86-64
// processors without AVX2 have (all but the oldest).
#define LEXORIA_SSSE3_TARGET __attribute__((target("ssse3")))

LEXORIA_SSSE3_TARGET inline __m128i Table16(const std::array<std::uint8_t, 16>& table)
{
  return _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()));
}

// The stops among the 16 bytes at `data`, as bits; with `kStopAtHigh`
// every byte from 0x80 up is one. With `kByLowBits` a byte is looked up by
// its low four bits alone and compared with the member found: two steps
// instead of six, where the set allows it.
template <bool kStopAtHigh, bool kByLowBits>
LEXORIA_SSSE3_TARGET inline std::uint32_t StopsIn16(const char* data, __m128i low, __m128i high,
                                                    __m128i members)
{
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  __m128i hits;
  if (kByLowBits) {
    // A byte from 0x80 up looks up zero, which it does not equal.
    hits = _mm_cmpeq_epi8(_mm_shuffle_epi8(members, bytes), bytes);
    if (kStopAtHigh)
      hits = _mm_or_si128(hits, bytes);
  } else {
    // A byte from 0x80 up looks up zero in the low table; `high` holds the
    // exact entries, which tell whether such a byte stops the scan too.
    const __m128i lows = _mm_shuffle_epi8(low, bytes);
    const __m128i highs =
        _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F)));
    hits = _mm_cmpeq_epi8(_mm_and_si128(lows, highs), highs);
  }
  return static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
}

// Each block in four steps of 16 bytes, its mask put together and stored
// once.
template <bool kStopAtHigh, bool kByLowBits>
LEXORIA_SSSE3_TARGET void FindInBlocksSsse3(const char* data, std::size_t count,
                                            std::uint64_t* masks,
                                            const CByteStops::NibbleTables& tables)
{
  const __m128i low = Table16(tables.low);
  const __m128i high = Table16(tables.highExact);
  const __m128i members = Table16(tables.byLowBits);
  for (std::size_t b = 0; b < count; ++b) {
    std::uint64_t mask = 0;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i)
      mask |= std::uint64_t{StopsIn16<kStopAtHigh, kByLowBits>(data + 64 * b + 16 * i, low, high,
                                                               members)}
              << 16 * i;
    masks[b] = mask;
  }
}

// A table of the nibble lookup in both lanes, as the byte shuffle looks up
// in its own lane.
__attribute__((target("avx2"))) inline __m256i
InBothLanes(const std::array<std::uint8_t, 16>& table)
{
  return _mm256_broadcastsi128_si256(
      _mm_load_si128(reinterpret_cast<const __m128i*>(table.data())));
}

// The stops among the 32 bytes at `data`, as bits; as the 16-byte width
// finds them with `high` holding the exact entries.
__attribute__((target("avx2"))) inline std::uint32_t StopsIn32(const char* data, __m256i low,
                                                               __m256i high)
{
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
  const __m256i lows = _mm256_shuffle_epi8(low, bytes);
  const __m256i highs = _mm256_shuffle_epi8(
      high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F)));
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(lows, highs), highs)));
}

// The tables are held in registers and each block's mask is stored once:
// the stores could otherwise change the tables as far as the compiler
// knows, and it would load them again for every half block.
__attribute__((target("avx2"))) void FindInBlocksAvx2(const char* data, std::size_t count,
                                                      std::uint64_t* masks,
                                                      const CByteStops::NibbleTables& tables)
{
  const __m256i low = InBothLanes(tables.low);
  const __m256i high = InBothLanes(tables.highExact);
  for (std::size_t b = 0; b < count; ++b) {
    const std::uint64_t first = StopsIn32(data + 64 * b, low, high);
    const std::uint64_t second = StopsIn32(data + 64 * b + 32, low, high);
    masks[b] = first | second << 32;
  }
}

// The stops among the 64 bytes at `data`, as bits; `low` and `high` (the
// exact entries) hold each table in all four lanes, as the byte shuffle
// looks up in its own lane.
__attribute__((target("avx512f,avx512bw"))) inline std::uint64_t
StopsIn64(const char* data, __m512i low, __m512i high)
{
  const __m512i bytes = _mm512_loadu_si512(data);
  const __m512i lows = _mm512_shuffle_epi8(low, bytes);
  const __m512i highs = _mm512_shuffle_epi8(
      high, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), _mm512_set1_epi8(0x0F)));
  return _mm512_cmpeq_epi8_mask(_mm512_and_si512(lows, highs), highs);
}

__attribute__((target("avx512f,avx512bw"))) inline __m512i
InAllLanes(const std::array<std::uint8_t, 16>& table)
{
  // The masked form: the plain one warns of an undefined start value.
  return _mm512_maskz_broadcast_i32x4(
      0xFFFF, _mm_load_si128(reinterpret_cast<const __m128i*>(table.data())));
}

__attribute__((target("avx512f,avx512bw"))) void
FindInBlocksAvx512(const char* data, std::size_t count, std::uint64_t* masks,
                   const CByteStops::NibbleTables& tables)
{
  const __m512i low = InAllLanes(tables.low);
  const __m512i high = InAllLanes(tables.highExact);
  for (std::size_t b = 0; b < count; ++b)
    masks[b] = StopsIn64(data + 64 * b, low, high);
}

#elif defined(__AARCH64EL__)

// All 16 bytes of `hits` are 0xFF or 0: their stops as the bits of a mask.
// ASIMD has no byte mask instruction: each byte keeps the bit of its place
// in its half, and pairwise adds gather the bits of four vectors in one.
inline std::uint64_t BitsOf(uint8x16_t first, uint8x16_t second, uint8x16_t third,
                            uint8x16_t fourth)
{
  const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t halves =
      vpaddq_u8(vpaddq_u8(vandq_u8(first, weights), vandq_u8(second, weights)),
                vpaddq_u8(vandq_u8(third, weights), vandq_u8(fourth, weights)));
  return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(halves, halves)), 0);
}

// The stops among the 16 bytes at `data`, each 0xFF or 0; as the SSSE3
// width does, but the table lookup gives zero for every index from 16 up,
// so the low four bits are taken apart first.
template <bool kStopAtHigh, bool kByLowBits>
inline uint8x16_t StopsIn16(const char* data, uint8x16_t low, uint8x16_t high, uint8x16_t members)
{
  const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(data));
  const uint8x16_t lowBits = vandq_u8(bytes, vdupq_n_u8(0x0F));
  uint8x16_t hits;
  if (kByLowBits) {
    // No entry is from 0x80 up: a byte from there on equals none.
    hits = vceqq_u8(vqtbl1q_u8(members, lowBits), bytes);
  } else {
    // A byte from 0x80 up looks up zero in the high table.
    hits = vtstq_u8(vqtbl1q_u8(low, lowBits), vqtbl1q_u8(high, vshrq_n_u8(bytes, 4)));
  }
  if (kStopAtHigh)
    hits = vorrq_u8(hits, vcgeq_u8(bytes, vdupq_n_u8(0x80)));
  return hits;
}

template <bool kStopAtHigh, bool kByLowBits>
void FindInBlocksNeon(const char* data, std::size_t count, std::uint64_t* masks,
                      const CByteStops::NibbleTables& tables)
{
  const uint8x16_t low = vld1q_u8(tables.low.data());
  const uint8x16_t high = vld1q_u8(tables.high.data());
  const uint8x16_t members = vld1q_u8(tables.byLowBits.data());
  for (std::size_t b = 0; b < count; ++b) {
    const char* block = data + 64 * b;
    const auto find = [&](std::size_t i) {
      return StopsIn16<kStopAtHigh, kByLowBits>(block + 16 * i, low, high, members);
    };
    masks[b] = BitsOf(find(0), find(1), find(2), find(3));
  }
}

#endif

}  // namespace

CByteStops::Width CByteStops::Widest()
{
#if defined(__x86_64__)
  // Where the stops are found with vectors, they are walked with
  // bit-counting instructions: the wide vectors come with BMI and POPCNT;
  // the 16-byte width needs POPCNT beside SSSE3.
  static const bool counts = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
  static const Width widest = counts && __builtin_cpu_supports("avx512bw") ? Width::Vector64
                              : counts && __builtin_cpu_supports("avx2")   ? Width::Vector32
                              : __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt")
                                  ? Width::Vector16
                                  : Width::Byte;
  return widest;
#elif defined(__AARCH64EL__)
  return Width::Vector16;  // ASIMD is part of every aarch64 processor
#else
  return Width::Byte;
#endif
}

CByteStops::CByteStops(std::string_view bytes, bool stopAtHigh, Width width)
    : m_stopAtHigh(stopAtHigh), m_width(width)
{
  for (const char c : bytes)
    m_member[static_cast<unsigned char>(c)] = true;
  for (std::size_t c = 0x80; stopAtHigh && c < m_member.size(); ++c)
    m_member[c] = true;
  std::array<int, 16> membersByLowBits{};
  for (std::size_t i = 0; i < 16; ++i)
    m_tables.byLowBits[i] = static_cast<std::uint8_t>((i + 1) % 16);
  for (std::size_t c = 0; c < 0x80; ++c) {
    if (m_member[c]) {
      m_tables.low[c & 0x0F] = static_cast<std::uint8_t>(m_tables.low[c & 0x0F] | (1u << (c >> 4)));
      m_tables.high[c >> 4] = static_cast<std::uint8_t>(1u << (c >> 4));
      m_tables.byLowBits[c & 0x0F] = static_cast<std::uint8_t>(c);
      ++membersByLowBits[c & 0x0F];
    }
  }
  for (std::size_t h = 0; h < 16; ++h)
    m_tables.highExact[h] = h < 8 ? static_cast<std::uint8_t>(1u << h) : stopAtHigh ? 0 : 0xFF;
  m_tables.oneByLowBits =
      std::all_of(membersByLowBits.begin(), membersByLowBits.end(), [](int n) { return n <= 1; });
}

void CByteStops::FindInBlocks(const char* data, std::size_t count, std::uint64_t* masks) const
{
#if defined(__x86_64__)
  if (m_width == Width::Vector64) {
    FindInBlocksAvx512(data, count, masks, m_tables);
    return;
  }
  if (m_width == Width::Vector32) {
    FindInBlocksAvx2(data, count, masks, m_tables);
    return;
  }
  if (m_width == Width::Vector16) {
    const auto find = m_stopAtHigh ? (m_tables.oneByLowBits ? FindInBlocksSsse3<true, true>
                                                            : FindInBlocksSsse3<true, false>)
                      : m_tables.oneByLowBits ? FindInBlocksSsse3<false, true>
                                              : FindInBlocksSsse3<false, false>;
    find(data, count, masks, m_tables);
    return;
  }
#elif defined(__AARCH64EL__)
  if (m_width == Width::Vector16) {
    const auto find =
        m_stopAtHigh
            ? (m_tables.oneByLowBits ? FindInBlocksNeon<true, true> : FindInBlocksNeon<true, false>)
        : m_tables.oneByLowBits ? FindInBlocksNeon<false, true>
                                : FindInBlocksNeon<false, false>;
    find(data, count, masks, m_tables);
    return;
  }
#endif
  for (std::size_t b = 0; b < count; ++b) {
    masks[b] = 0;
    for (std::size_t i = 0; i < 64; ++i)
      if (m_member[static_cast<unsigned char>(data[64 * b + i])])
        masks[b] |= std::uint64_t{1} << i;
  }
}

void CStopWalker::Load(std::size_t start)
{
  m_start = start;
  const std::size_t whole = std::min(kBlocks, (m_text.size() - start) / 64);
  m_stops.FindInBlocks(m_text.data() + start, whole, m_masks.data());
  m_end = start + 64 * whole;
  if (whole < kBlocks && m_end < m_text.size()) {
    // The last bytes, in a block of their own; what follows them is no stop.
    char last[64] = {};
    const std::size_t count = m_text.size() - m_end;
    std::memcpy(last, m_text.data() + m_end, count);
    m_stops.FindInBlocks(last, 1, &m_masks[whole]);
    m_masks[whole] &= (std::uint64_t{1} << count) - 1;
    m_end += 64;
  }
}
