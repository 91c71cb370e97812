#include "import/TextMaker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__AARCH64EL__)
#include <arm_neon.h>
#endif

// The processors whose 16-byte vectors the text is made with: aarch64 in
// its usual little-endian order only, where the lanes of a vector and the
// bits of a mask made of them follow the bytes in memory.
#if defined(__x86_64__) || defined(__AARCH64EL__)
#define LEXORIA_TEXT_VECTOR16 1
#endif

namespace {

// How far the making has come: the bytes looked at and the length of the text
// made of them. The steps below keep it in a local, not behind a reference
// that their stores to the text might alias.
struct Progress {
  std::size_t done;
  std::size_t kept;
  bool ended = false;  // a NUL ended the text at `kept`
};

// The vector steps below look one byte past their block (is a CR followed by
// LF?) and write the kept bytes of a block only before its end, so that
// they never overwrite a byte not yet looked at.

#if defined(LEXORIA_TEXT_VECTOR16)

// Where the first NUL of the text made from `from` to `to` stands, for a
// step that saw one.
std::size_t NulIn(const char* data, std::size_t from, std::size_t to)
{
  return static_cast<std::size_t>(
      static_cast<const char*>(std::memchr(data + from, '\0', to - from)) - data);
}

// Writes the `size` bytes at `data + done` without the CRs `dropped` to
// `data + kept`, byte by byte; returns the new `kept`.
std::size_t FoldBytes(char* data, std::size_t done, std::size_t kept, std::size_t size,
                      std::uint32_t dropped)
{
  for (std::size_t i = 0; i < size; ++i)
    if (((dropped >> i) & 1u) == 0)
      data[kept++] = data[done + i];
  return kept;
}

// For blocks of 32 or 16 bytes: the bytes from position p on taken from the
// block that starts one byte later, with p the first dropped CR; the same for
// the second one. `kFrom + 32 - p` holds 0xFF from position p on (none for
// p = 32); the table fills one cache line.
alignas(64) constexpr unsigned char kFrom[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

#if defined(__x86_64__)

// Makes text of blocks of 64 bytes from `at` while a whole block and the
// byte after it lie before `end`. NUL bytes are kept like any other byte and
// noted on the way: the text before the first one comes out the same, and
// it is looked for only in the text made, once, where a NUL was seen.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) Progress
Fold64(char* data, std::size_t end, Progress at)
{
  std::size_t done = at.done;
  std::size_t kept = at.kept;
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  __m512i least = _mm512_set1_epi8(-1);  // each byte's lowest value seen
  // Until the first CR nothing moves: only look.
  for (; kept == done && done + 64 < end; done += 64, kept += 64) {
    const __m512i block = _mm512_loadu_si512(data + done);
    if (_mm512_cmpeq_epi8_mask(block, cr) != 0)
      break;
    least = _mm512_min_epu8(least, block);
  }
  // Two blocks a step, so that the work on one overlaps the other's. Nearly
  // every CR is followed by LF, so the test for one that is not stays off the
  // way to the stores.
  for (; done + 128 < end; done += 128) {
    const __m512i first = _mm512_loadu_si512(data + done);
    const __m512i second = _mm512_loadu_si512(data + done + 64);
    __mmask64 droppedFirst = _mm512_cmpeq_epi8_mask(first, cr);
    __mmask64 droppedSecond = _mm512_cmpeq_epi8_mask(second, cr);
    const __mmask64 loneFirst =
        _mm512_mask_cmpneq_epi8_mask(droppedFirst, _mm512_loadu_si512(data + done + 1), lf);
    const __mmask64 loneSecond =
        _mm512_mask_cmpneq_epi8_mask(droppedSecond, _mm512_loadu_si512(data + done + 65), lf);
    if (__builtin_expect(_kortestz_mask64_u8(loneFirst, loneSecond) == 0, 0)) {
      droppedFirst &= ~loneFirst;
      droppedSecond &= ~loneSecond;
    }
    least = _mm512_min_epu8(least, _mm512_min_epu8(first, second));
    const __m512i keptFirst = _mm512_maskz_compress_epi8(~droppedFirst, first);
    const __m512i keptSecond = _mm512_maskz_compress_epi8(~droppedSecond, second);
    _mm512_storeu_si512(data + kept, keptFirst);
    kept += 64 - static_cast<std::size_t>(__builtin_popcountll(droppedFirst));
    _mm512_storeu_si512(data + kept, keptSecond);
    kept += 64 - static_cast<std::size_t>(__builtin_popcountll(droppedSecond));
  }
  if (_mm512_testn_epi8_mask(least, least) != 0)
    return {done, NulIn(data, at.kept, kept), true};
  return {done, kept};
}

__attribute__((target("avx2"))) inline __m256i Load32(const void* at)
{
  return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}

#define LEXORIA_FOLD32_TARGET __attribute__((target("avx2,bmi,bmi2,popcnt")))

// The CR LF pairs in the block `block` whose bytes one later are `next`, as
// bits for the CRs.
LEXORIA_FOLD32_TARGET inline std::uint32_t Dropped(__m256i block, __m256i next)
{
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_and_si256(_mm256_cmpeq_epi8(block, cr), _mm256_cmpeq_epi8(next, lf))));
}

// Writes the block at `data + done` to `data + kept` without the CRs
// `dropped`, more than two of them; returns the new `kept`. The bytes after
// the n-th CR come from the block n bytes later: one blend for each CR.
// Out of line, so that the loops that call it keep their registers; it is
// needed where short lines follow one another, such as the empty line
// between two records.
LEXORIA_FOLD32_TARGET __attribute__((noinline)) std::size_t
FoldBlockWithMany(char* data, std::size_t done, std::size_t kept, std::size_t end,
                  std::uint32_t dropped)
{
  const auto count = static_cast<std::size_t>(__builtin_popcount(dropped));
  if (done + 32 + count > end)
    return FoldBytes(data, done, kept, 32, dropped);  // too near the end for the later blocks
  __m256i kept32 = Load32(data + done);
  std::size_t shift = 0;
  for (std::uint32_t rest = dropped; rest != 0; rest = _blsr_u32(rest)) {
    ++shift;
    // The CR at p is the shift-th: from p - shift + 1 on the bytes come
    // from `shift` bytes later.
    const std::size_t from = _tzcnt_u32(rest) + 1 - shift;
    kept32 = _mm256_blendv_epi8(kept32, Load32(data + done + shift), Load32(kFrom + 32 - from));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(data + kept), kept32);
  return kept + 32 - shift;
}

// Writes the block at `data + done`, loaded in `block` and one byte later
// in `next`, to `data + kept` without the CRs `dropped`; returns the new
// `kept`. Up to two CRs are dropped by blending in the blocks one and two
// bytes later. Reads up to 34 bytes from `data + done`, and more before
// `end` for more CRs.
LEXORIA_FOLD32_TARGET inline std::size_t FoldBlock(char* data, std::size_t done, std::size_t kept,
                                                   std::size_t end, __m256i block, __m256i next,
                                                   std::uint32_t dropped)
{
  const int count = __builtin_popcount(dropped);
  if (count > 2)
    return FoldBlockWithMany(data, done, kept, end, dropped);
  const std::uint64_t first = _tzcnt_u32(dropped);  // 32: none
  const std::uint64_t second = std::min<std::uint64_t>(_tzcnt_u64(_blsr_u64(dropped)), 33) - 1;
  __m256i kept32 = _mm256_blendv_epi8(block, next, Load32(kFrom + 32 - first));
  kept32 = _mm256_blendv_epi8(kept32, Load32(data + done + 2), Load32(kFrom + 32 - second));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(data + kept), kept32);
  return kept + 32 - static_cast<std::size_t>(count);
}

// The same for a block with at most one CR to drop, written to `out`;
// returns where the text goes on. For a CR at position p the negated bits
// are p and all above it: their count is 32 - p (0 without a CR), with no
// subtraction on the way from the compare to the blend, which is what the
// loop below waits for.
LEXORIA_FOLD32_TARGET inline char* FoldBlockWithOne(char* out, __m256i block, __m256i next,
                                                    std::uint32_t dropped)
{
  const __m256i mask = Load32(kFrom + __builtin_popcount(0u - dropped));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(block, next, mask));
  return out + 32 - (dropped != 0);
}

LEXORIA_FOLD32_TARGET Progress Fold32(char* data, std::size_t end, Progress at)
{
  std::size_t done = at.done;
  std::size_t kept = at.kept;
  const __m256i cr = _mm256_set1_epi8('\r');
  __m256i least = _mm256_set1_epi8(-1);  // each byte's lowest value seen, as in Fold64
  // Until the first CR nothing moves: only look, two blocks a step.
  for (; kept == done && done + 64 < end; done += 64, kept += 64) {
    const __m256i first = Load32(data + done);
    const __m256i second = Load32(data + done + 32);
    const __m256i crs =
        _mm256_or_si256(_mm256_cmpeq_epi8(first, cr), _mm256_cmpeq_epi8(second, cr));
    if (!_mm256_testz_si256(crs, crs))
      break;
    least = _mm256_min_epu8(least, _mm256_min_epu8(first, second));
  }
  // Two blocks a step. A CR LF pair ends nearly every line, so most blocks
  // hold at most one: one blend drops it; a block with more takes the longer
  // way. The blocks and the two bytes after them must lie before `end`.
  if (done + 66 <= end) {
    const char* in = data + done;
    char* out = data + kept;
    for (std::size_t steps = (end - done - 2) / 64; steps > 0; --steps, in += 64) {
      const __m256i first = Load32(in);
      const __m256i second = Load32(in + 32);
      const __m256i firstNext = Load32(in + 1);
      const __m256i secondNext = Load32(in + 33);
      least = _mm256_min_epu8(least, _mm256_min_epu8(first, second));
      const std::uint32_t firstDropped = Dropped(first, firstNext);
      const std::uint32_t secondDropped = Dropped(second, secondNext);
      if ((_blsr_u32(firstDropped) | _blsr_u32(secondDropped)) != 0) {
        const auto from = static_cast<std::size_t>(in - data);
        auto made = static_cast<std::size_t>(out - data);
        made = FoldBlock(data, from, made, end, first, firstNext, firstDropped);
        made = FoldBlock(data, from + 32, made, end, second, secondNext, secondDropped);
        out = data + made;
        continue;
      }
      out = FoldBlockWithOne(out, first, firstNext, firstDropped);
      out = FoldBlockWithOne(out, second, secondNext, secondDropped);
    }
    done = static_cast<std::size_t>(in - data);
    kept = static_cast<std::size_t>(out - data);
  }
  // The block and the two bytes after it must lie before `end`.
  for (; done + 34 <= end; done += 32) {
    const __m256i block = Load32(data + done);
    least = _mm256_min_epu8(least, block);
    const __m256i next = Load32(data + done + 1);
    kept = FoldBlock(data, done, kept, end, block, next, Dropped(block, next));
  }
  if (!_mm256_testz_si256(_mm256_cmpeq_epi8(least, _mm256_setzero_si256()), _mm256_set1_epi8(-1)))
    return {done, NulIn(data, at.kept, kept), true};
  return {done, kept};
}

#endif  // __x86_64__

// 16 bytes a step, as in Fold32, written once in GCC's vector types: SSE2
// on x86-64 (every such processor has it), ASIMD on aarch64.
using V16 = unsigned char __attribute__((vector_size(16)));

inline V16 Load16(const void* at)
{
  V16 bytes;
  __builtin_memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

inline void Store16(void* at, V16 bytes)
{
  __builtin_memcpy(at, &bytes, sizeof bytes);
}

// 0xFF where the bytes of `a` and `b` are the same, else 0.
inline V16 Same16(V16 a, V16 b)
{
  return __builtin_convertvector(a == b, V16);
}

// Unsigned, as the bytes are: a NUL is the least of all.
inline V16 Min16(V16 a, V16 b)
{
  return a < b ? a : b;
}

// `bytes` where `mask` is zero, else `other`.
inline V16 Blend16(V16 bytes, V16 other, V16 mask)
{
  return (bytes & ~mask) | (other & mask);
}

// One bit for each byte of `mask` (each 0 or 0xFF), the first byte's the
// lowest: the only step the generic vector operations lack.
inline std::uint32_t MoveMask16(V16 mask)
{
#if defined(__x86_64__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  // Each byte's mask (0 or 0xFF) keeps its bit; the sum of each half's
  // bytes is then that half's bits.
  const uint8x16_t bits =
      vandq_u8(mask, uint8x16_t{1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128});
  const std::uint32_t low = vaddv_u8(vget_low_u8(bits));
  const std::uint32_t high = vaddv_u8(vget_high_u8(bits));
  return low | high << 8;
#endif
}

// The CR LF pairs in the block `block` whose bytes one later are `next`, as
// bits for the CRs.
inline std::uint32_t Dropped16(V16 block, V16 next)
{
  return MoveMask16(Same16(block, V16{} + '\r') & Same16(next, V16{} + '\n'));
}

// As FoldBlockWithMany, for a block of 16 bytes.
__attribute__((noinline)) std::size_t FoldBlockWithMany16(char* data, std::size_t done,
                                                          std::size_t kept, std::size_t end,
                                                          std::uint32_t dropped)
{
  const auto count = static_cast<std::size_t>(__builtin_popcount(dropped));
  if (done + 16 + count > end)
    return FoldBytes(data, done, kept, 16, dropped);
  V16 kept16 = Load16(data + done);
  std::size_t shift = 0;
  for (std::uint32_t rest = dropped; rest != 0; rest &= rest - 1) {
    ++shift;
    const std::size_t from = static_cast<std::size_t>(__builtin_ctz(rest)) + 1 - shift;
    kept16 = Blend16(kept16, Load16(data + done + shift), Load16(kFrom + 32 - from));
  }
  Store16(data + kept, kept16);
  return kept + 16 - shift;
}

// Writes the block at `data + done`, loaded in `block` and one byte later
// in `next`, to `data + kept` without the CRs `dropped`; returns the new
// `kept`. Reads up to 18 bytes from `data + done`, and more before `end`
// for more CRs.
inline std::size_t FoldBlock16(char* data, std::size_t done, std::size_t kept, std::size_t end,
                               V16 block, V16 next, std::uint32_t dropped)
{
  const std::uint32_t rest = dropped & (dropped - 1);
  if ((rest & (rest - 1)) != 0)
    return FoldBlockWithMany16(data, done, kept, end, dropped);
  // The places of the CRs, 32 where there is none: kFrom then gives zeros.
  const std::size_t first = dropped == 0 ? 32 : static_cast<std::size_t>(__builtin_ctz(dropped));
  V16 kept16 = Blend16(block, next, Load16(kFrom + 32 - first));
  if (rest != 0) {
    const auto second = static_cast<std::size_t>(__builtin_ctz(rest)) - 1;
    kept16 = Blend16(kept16, Load16(data + done + 2), Load16(kFrom + 32 - second));
  }
  Store16(data + kept, kept16);
  return kept + 16 - static_cast<std::size_t>(dropped != 0) - static_cast<std::size_t>(rest != 0);
}

// The same for a block with at most one CR to drop; its place (16 for
// none) finds the mask.
inline std::size_t FoldBlockWithOne16(char* data, std::size_t kept, V16 block, V16 next,
                                      std::uint32_t dropped)
{
  const auto place = static_cast<std::size_t>(__builtin_ctz(dropped | 0x10000u));
  Store16(data + kept, Blend16(block, next, Load16(kFrom + 32 - place)));
  return kept + 16 - static_cast<std::size_t>(dropped != 0);
}

Progress Fold16(char* data, std::size_t end, Progress at)
{
  std::size_t done = at.done;
  std::size_t kept = at.kept;
  const V16 cr = V16{} + '\r';
  V16 least = V16{} + 0xFF;  // each byte's lowest value seen, as in Fold64
  // Until the first CR nothing moves: only look, four blocks a step.
  for (; kept == done && done + 64 < end; done += 64, kept += 64) {
    const V16 first = Load16(data + done);
    const V16 second = Load16(data + done + 16);
    const V16 third = Load16(data + done + 32);
    const V16 fourth = Load16(data + done + 48);
    if (MoveMask16(Same16(first, cr) | Same16(second, cr) | Same16(third, cr) |
                   Same16(fourth, cr)) != 0)
      break;
    least = Min16(least, Min16(Min16(first, second), Min16(third, fourth)));
  }
  // Two blocks a step, as in Fold32: lines are seldom shorter than a block,
  // so that each block has one CR to drop at most. A block with more takes
  // the longer way alone. The blocks and the two bytes after them must lie
  // before `end`.
  while (done + 18 <= end) {
    for (; done + 34 <= end; done += 32) {
      const V16 first = Load16(data + done);
      const V16 second = Load16(data + done + 16);
      const V16 firstNext = Load16(data + done + 1);
      const V16 secondNext = Load16(data + done + 17);
      const std::uint32_t firstDropped = Dropped16(first, firstNext);
      const std::uint32_t secondDropped = Dropped16(second, secondNext);
      if (((firstDropped & (firstDropped - 1)) | (secondDropped & (secondDropped - 1))) != 0)
        break;
      least = Min16(least, Min16(first, second));
      kept = FoldBlockWithOne16(data, kept, first, firstNext, firstDropped);
      kept = FoldBlockWithOne16(data, kept, second, secondNext, secondDropped);
    }
    if (done + 18 > end)
      break;
    const V16 block = Load16(data + done);
    least = Min16(least, block);
    const V16 next = Load16(data + done + 1);
    kept = FoldBlock16(data, done, kept, end, block, next, Dropped16(block, next));
    done += 16;
  }
  if (MoveMask16(Same16(least, V16{})) != 0)
    return {done, NulIn(data, at.kept, kept), true};
  return {done, kept};
}

#endif

}  // namespace

CTextMaker::Width CTextMaker::Widest()
{
#if defined(__x86_64__)
  static const Width widest =
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512bw") ? Width::Vector64
      : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")          ? Width::Vector32
                                                                                  : Width::Vector16;
  return widest;
#elif defined(__AARCH64EL__)
  return Width::Vector16;  // every aarch64 processor has ASIMD
#else
  return Width::Byte;
#endif
}

void CTextMaker::Take(std::string& bytes, std::size_t end, bool last)
{
  if (!m_ended)
    Make(bytes.data(), end, last);
  if (m_ended)
    bytes.resize(m_kept);
  else
    bytes.erase(m_kept, m_done - m_kept);
  m_done = m_kept;
}

void CTextMaker::Make(char* data, std::size_t end, bool last)
{
#if defined(LEXORIA_TEXT_VECTOR16)
  if (m_width != Width::Byte) {
    const Progress from{m_done, m_kept};
#if defined(__x86_64__)
    const Progress at = m_width == Width::Vector64   ? Fold64(data, end, from)
                        : m_width == Width::Vector32 ? Fold32(data, end, from)
                                                     : Fold16(data, end, from);
#else
    const Progress at = Fold16(data, end, from);
#endif
    m_done = at.done;
    m_kept = at.kept;
    m_ended = at.ended;
    if (m_ended)
      return;
  }
#endif
  // What the vectors left: a block with a NUL, the last bytes. A CR at the
  // end of a piece waits for the byte after it. The text ends at the first
  // NUL; up to it, each CR is found with memchr, which the C library does
  // with vectors on most processors.
  std::size_t limit = !last && end > m_done && data[end - 1] == '\r' ? end - 1 : end;
  if (m_done < end) {
    if (const void* nul = std::memchr(data + m_done, '\0', end - m_done)) {
      limit = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
      m_ended = true;
    }
  }
  while (m_done < limit) {
    const void* cr = std::memchr(data + m_done, '\r', limit - m_done);
    const std::size_t stop =
        cr == nullptr ? limit : static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    if (m_kept != m_done)
      std::memmove(data + m_kept, data + m_done, stop - m_done);
    m_kept += stop - m_done;
    m_done = stop;
    if (stop == limit)
      break;
    ++m_done;  // the CR, kept unless a LF follows
    if (stop + 1 >= end || data[stop + 1] != '\n')
      data[m_kept++] = '\r';
  }
}
