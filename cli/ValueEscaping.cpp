#include "cli/ValueEscaping.h"

#include "record/ByteStops.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using WriteFunction = std::function<void(const char*, std::size_t)>;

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

constexpr std::size_t kBlock = 64;
constexpr std::size_t kBufferSize = 16384;
// Room an escaped block may need in the buffer: the whole-block copies and
// stores that write it reach up to three blocks past where it begins.
constexpr std::size_t kSpare = 3 * kBlock;
// Stretches without an escape up to this long that lie between escaped
// blocks are copied into the buffer: cheaper than handing the buffer and the
// stretch on in two more small writes.
constexpr std::size_t kShortRun = 2048;

// The escaped text of one value on its way out. Escaped blocks gather in a
// buffer; the stretches between them that need no escape go out straight
// from the value when long, else are copied into the buffer, so that the
// writer gets few large pieces however the escapes are spread.
class CEscapedOutput {
public:
  // Where the next escaped text goes, and where the bytes begin that are
  // neither gathered nor handed on yet. The caller keeps it, so that it stays
  // in registers while the buffer is written through.
  struct Place {
    char* out;
    std::size_t runStart;
  };

  CEscapedOutput(std::string_view value, const WriteFunction& write)
      : m_value(value), m_write(write)
  {
  }

  Place Start() { return {m_buffer, 0}; }

  // Whether the escaped block at `at` can go to `place.out` straight away:
  // no bytes before it are left over and there is room for kSpare bytes.
  bool Ready(Place place, std::size_t at) const
  {
    return place.runStart == at && place.out + kSpare <= m_buffer + kBufferSize;
  }

  // Deals with the bytes from `place.runStart` up to `at`, which need no
  // escape, and makes room for `room` bytes.
  Place MakeRoom(Place place, std::size_t at, std::size_t room)
  {
    const std::size_t run = at - place.runStart;
    const char* const runBytes = m_value.data() + place.runStart;
    if (run > kShortRun) {
      Flush(place.out);
      m_write(runBytes, run);
      return {m_buffer, at};
    }
    if (place.out + run + room > m_buffer + kBufferSize)
      place.out = Flush(place.out);
    std::memcpy(place.out, runBytes, run);
    return {place.out + run, at};
  }

  // Escapes the bytes from `at` to the end one at a time and hands all on.
  void Finish(Place place, std::size_t at)
  {
    char* out = MakeRoom(place, at, 2 * (m_value.size() - at)).out;
    for (; at < m_value.size(); ++at) {
      const char letter = EscapeLetter(m_value[at]);
      if (letter != 0)
        *out++ = '\\';
      *out++ = letter != 0 ? letter : m_value[at];
    }
    Flush(out);
  }

private:
  // Hands on the buffer up to `end`; returns where it begins.
  char* Flush(char* end)
  {
    if (end != m_buffer)
      m_write(m_buffer, static_cast<std::size_t>(end - m_buffer));
    return m_buffer;
  }

  std::string_view m_value;
  const WriteFunction& m_write;
  char m_buffer[kBufferSize];
};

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

// Finds the escapes of many blocks at a time and copies around them.
void WriteByBlocks(std::string_view value, const WriteFunction& write)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  std::uint64_t masks[64];
  std::size_t at = 0;
  // The block copies read a block past the block.
  while (at + 2 * kBlock <= value.size()) {
    const std::size_t count = std::min<std::size_t>(64, (value.size() - at) / kBlock - 1);
    Escaped().FindInBlocks(data + at, count, masks);
    for (std::size_t b = 0; b < count; ++b, at += kBlock) {
      if (masks[b] == 0)
        continue;
      if (!output.Ready(place, at))
        place = output.MakeRoom(place, at, kSpare);
      place.out += CopyAroundEscapes(data + at, masks[b], place.out);
      place.runStart = at + kBlock;
    }
  }
  output.Finish(place, at);
}

#if defined(__x86_64__)

#define LEXORIA_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))

// A backslash and the letter for each escaped byte, to be stored at once.
constexpr std::array<std::array<char, 2>, 256> kEscapePairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t c = 0; c < 256; ++c)
    pairs[c] = {'\\', kEscapeLetters[c]};
  return pairs;
}();

// The escaped bytes differ in their low four bits (and in their low six).
// Looked up by the low bits of a byte: the escaped byte with those bits (or a
// byte with other low bits, which matches none), and the letter for it.
template <std::size_t Size>
struct LowBitTables {
  alignas(Size) std::array<char, Size> escaped;
  alignas(Size) std::array<char, Size> letter;
};

template <std::size_t Size>
constexpr LowBitTables<Size> MakeLowBitTables()
{
  LowBitTables<Size> tables{};
  for (std::size_t i = 0; i < Size; ++i)
    tables.escaped[i] = static_cast<char>((i + 1) % Size);
  for (std::size_t c = 0; c < 256; ++c) {
    if (kEscapeLetters[c] != 0) {
      tables.escaped[c % Size] = static_cast<char>(c);
      tables.letter[c % Size] = kEscapeLetters[c];
    }
  }
  return tables;
}

constexpr LowBitTables<16> kLowBitTables = MakeLowBitTables<16>();

// How 8 bytes with a given pattern of escapes spread out: where each of the
// first `size` output bytes comes from, a byte (0 to 7) or a backslash (8).
struct Spread8 {
  alignas(32) std::array<std::uint8_t, 16> from;
  std::uint8_t size;
};

constexpr std::array<Spread8, 256> kSpread8 = [] {
  std::array<Spread8, 256> spreads{};
  for (std::size_t escaped = 0; escaped < 256; ++escaped) {
    std::uint8_t to = 0;
    for (std::uint8_t i = 0; i < 8; ++i) {
      if ((escaped >> i) & 1)
        spreads[escaped].from[to++] = 8;
      spreads[escaped].from[to++] = i;
    }
    spreads[escaped].size = to;
  }
  return spreads;
}();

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
LEXORIA_AVX2_TARGET void WriteByHalfBlocks(std::string_view value, const WriteFunction& write)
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
    do {
      out = WriteHalf(data + at, block.low, block.lowEscaped, block.lowMask, out);
      out = WriteHalf(data + at + 32, block.high, block.highEscaped, block.highMask, out);
      at += kBlock;
      if (at >= ends || !output.Ready({out, at}, at))
        break;
      block = HalfBlocks(data + at);
    } while (!block.Clean());
    place = {out, at};
  }
  output.Finish(place, at);
}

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
LEXORIA_SPREAD_TARGET void WriteByVectors(std::string_view value, const WriteFunction& write)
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

#endif

}  // namespace

CValueEscaper::Width CValueEscaper::Widest()
{
#if defined(__x86_64__)
  static const Width widest =
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vbmi") &&
              __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2")
          ? Width::Vector64
      : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") ? Width::Vector32
                                                                        : Width::Block;
  return widest;
#else
  return Width::Block;
#endif
}

void CValueEscaper::Write(std::string_view value, const WriteFunction& write) const
{
#if defined(__x86_64__)
  if (m_width == Width::Vector64) {
    WriteByVectors(value, write);
    return;
  }
  if (m_width == Width::Vector32) {
    WriteByHalfBlocks(value, write);
    return;
  }
#endif
  WriteByBlocks(value, write);
}
