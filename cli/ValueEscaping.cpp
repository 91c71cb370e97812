#include "cli/ValueEscaping.h"

#include "record/ByteStops.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The letter after the backslash that stands for an escaped byte.
constexpr std::array<char, 256> kEscapeLetters = [] {
  std::array<char, 256> letters{};
  letters['\\'] = '\\';
  letters['\t'] = 't';
  letters['\r'] = 'r';
  letters['\n'] = 'n';
  return letters;
}();

char EscapeLetter(char c)
{
  return kEscapeLetters[static_cast<unsigned char>(c)];
}

const CByteStops& Escaped()
{
  static const CByteStops stops("\\\t\r\n", false);
  return stops;
}

constexpr std::size_t kBufferSize = 16384;

// Escapes the bytes from `at` on one at a time into `buffer` (with room).
std::size_t EscapeBytes(std::string_view value, std::size_t at, char* buffer)
{
  std::size_t used = 0;
  for (; at < value.size(); ++at) {
    if (Escaped().Contains(value[at]))
      buffer[used++] = '\\';
    buffer[used++] = Escaped().Contains(value[at]) ? EscapeLetter(value[at]) : value[at];
  }
  return used;
}

constexpr std::size_t kBlock = 64;
// Room for a block with an escape for every byte, and for the block copy
// that starts at its last run.
constexpr std::size_t kSpare = 3 * kBlock;
// Up to this many escapes in a block, copying around them is the faster way.
constexpr int kFewEscapes = 2;

// Writes the block of 64 bytes at `block`, with the escapes `escaped`, to
// `out`: the block is copied whole for each escape and the escape written
// over the copy, far cheaper than copying each short run between escapes on
// its own. Reads up to a block past the block; returns the bytes written.
std::size_t CopyAroundEscapes(const char* block, std::uint64_t escaped, char* out)
{
  std::size_t used = 0;
  std::size_t from = 0;
  while (escaped != 0) {
    const auto stop = static_cast<std::size_t>(__builtin_ctzll(escaped));
    escaped &= escaped - 1;
    // Runs between escapes are mostly short: half a block copies them.
    std::memcpy(out + used, block + from, kBlock / 2);
    if (stop - from > kBlock / 2)
      std::memcpy(out + used + kBlock / 2, block + from + kBlock / 2, kBlock / 2);
    used += stop - from;
    out[used++] = '\\';
    out[used++] = EscapeLetter(block[stop]);
    from = stop + 1;
  }
  std::memcpy(out + used, block + from, kBlock);
  return used + kBlock - from;
}

// Blocks of 64 bytes without an escape go out straight from the value, the
// others are copied around their escapes into a buffer.
void WriteByBlocks(std::string_view value,
                   const std::function<void(const char*, std::size_t)>& write)
{
  char buffer[kBufferSize];
  std::size_t used = 0;
  const char* const data = value.data();
  std::size_t at = 0;
  std::size_t runStart = 0;  // from here up to `at` the bytes go out as they are
  const auto flush = [&] {
    if (used > 0)
      write(buffer, used);
    used = 0;
    if (runStart < at)
      write(data + runStart, at - runStart);
    runStart = at;
  };
  std::uint64_t masks[64];
  while (at + 2 * kBlock <= value.size()) {
    const std::size_t count = std::min<std::size_t>(64, (value.size() - at) / kBlock - 1);
    Escaped().FindInBlocks(data + at, count, masks);
    for (std::size_t b = 0; b < count; ++b, at += kBlock) {
      if (masks[b] == 0)
        continue;
      if (runStart < at || used + kSpare > sizeof buffer)
        flush();
      used += CopyAroundEscapes(data + at, masks[b], buffer + used);
      runStart = at + kBlock;
    }
  }
  flush();
  // The last bytes, too few for whole blocks.
  used = EscapeBytes(value, at, buffer);
  if (used > 0)
    write(buffer, used);
}

#if defined(__x86_64__)

// Spreads a block of 32 bytes (in the low half of `bytes`) that holds the
// escaped bytes `escaped` out to `out` at once: its bytes go to the places
// a mask names, the backslashes into the gaps. Writes 64 bytes; returns how
// many of them are the escaped block.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"))) inline std::size_t
Spread32(__m512i bytes, std::uint64_t escaped, char* out)
{
  if (escaped == 0) {
    _mm512_storeu_si512(out, bytes);
    return 32;
  }
  constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAu;
  constexpr std::uint64_t kEven = 0x5555555555555555u;
  bytes = _mm512_mask_mov_epi8(bytes, _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\t')),
                               _mm512_set1_epi8('t'));
  bytes = _mm512_mask_mov_epi8(bytes, _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
                               _mm512_set1_epi8('r'));
  bytes = _mm512_mask_mov_epi8(bytes, _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
                               _mm512_set1_epi8('n'));
  // Byte i owns two places, 2i for its backslash and 2i + 1 for itself;
  // the places taken, packed, say which output bytes are the block's.
  const std::uint64_t taken = kOdd | _pdep_u64(escaped, kEven);
  const std::uint64_t own = _pext_u64(kOdd, taken);
  const std::size_t length = 32 + static_cast<std::size_t>(__builtin_popcountll(escaped));
  const std::uint64_t all = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
  const __m512i spread = _mm512_mask_mov_epi8(_mm512_maskz_expand_epi8(own, bytes), ~own & all,
                                              _mm512_set1_epi8('\\'));
  _mm512_storeu_si512(out, spread);
  return length;
}

// Blocks of 64 bytes without an escape go out straight from the value; a
// block with few escapes is copied around them into the buffer, one with
// more is spread out, half a block at a time.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"))) void
WriteByVectors(std::string_view value, const std::function<void(const char*, std::size_t)>& write)
{
  char buffer[kBufferSize];
  std::size_t used = 0;
  const char* const data = value.data();
  std::size_t at = 0;
  std::size_t runStart = 0;  // from here up to `at` the bytes go out as they are
  const auto flush = [&] {
    if (used > 0)
      write(buffer, used);
    used = 0;
    if (runStart < at)
      write(data + runStart, at - runStart);
    runStart = at;
  };
  const __m512i backslash = _mm512_set1_epi8('\\');
  const __m512i tab = _mm512_set1_epi8('\t');
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  for (; at + 64 <= value.size(); at += 64) {
    const __m512i block = _mm512_loadu_si512(data + at);
    const std::uint64_t escaped =
        _mm512_cmpeq_epi8_mask(block, backslash) | _mm512_cmpeq_epi8_mask(block, tab) |
        _mm512_cmpeq_epi8_mask(block, cr) | _mm512_cmpeq_epi8_mask(block, lf);
    if (escaped == 0)
      continue;
    if (runStart < at || used + kSpare > sizeof buffer)
      flush();
    runStart = at + 64;
    if (__builtin_popcountll(escaped) <= kFewEscapes && at + 2 * kBlock <= value.size()) {
      used += CopyAroundEscapes(data + at, escaped, buffer + used);
      continue;
    }
    // Each half in the low half of a vector, zeros above it.
    used +=
        Spread32(_mm512_maskz_mov_epi8(0xFFFFFFFFu, block), escaped & 0xFFFFFFFFu, buffer + used);
    used += Spread32(_mm512_maskz_loadu_epi8(0xFFFFFFFFu, data + at + 32), escaped >> 32,
                     buffer + used);
  }
  flush();
  used = EscapeBytes(value, at, buffer);
  if (used > 0)
    write(buffer, used);
}

#endif

}  // namespace

CValueEscaper::Width CValueEscaper::Widest()
{
#if defined(__x86_64__)
  static const Width widest = __builtin_cpu_supports("avx512vbmi2") &&
                                      __builtin_cpu_supports("avx512bw") &&
                                      __builtin_cpu_supports("bmi2")
                                  ? Width::Vector
                                  : Width::Block;
  return widest;
#else
  return Width::Block;
#endif
}

void CValueEscaper::Write(std::string_view value,
                          const std::function<void(const char*, std::size_t)>& write) const
{
#if defined(__x86_64__)
  if (m_width == Width::Vector) {
    WriteByVectors(value, write);
    return;
  }
#endif
  WriteByBlocks(value, write);
}
