#include "cli/ValueEscaping.h"

#include "cli/EscapedOutput.h"

#include <cstdint>
#include <cstring>

namespace value_escaping {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The 8 bytes at `at`, the first in the lowest bits.
inline std::uint64_t LoadWord(const char* at)
{
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

// Not zero when a byte of `word` may be escaped: it is a backslash or lies
// below 0x0E (as the other escaped bytes do). Cheap, and such control bytes
// are rare.
inline std::uint64_t MayHoldEscapes(std::uint64_t word)
{
  const std::uint64_t slashes = word ^ (kOnes * '\\');
  return (((word - kOnes * 0x0E) & ~word) | ((slashes - kOnes) & ~slashes)) & kHighBits;
}

// The top bit of each byte of `word` set where the byte equals `c`, exactly.
inline std::uint64_t Unequal(std::uint64_t word, char c)
{
  const std::uint64_t differ = word ^ (kOnes * static_cast<unsigned char>(c));
  // The top bit of the result is set where the byte is not zero.
  return (((differ & ~kHighBits) + ~kHighBits) | differ);
}

// The escaped bytes of `word` as 8 bits, bit i for byte i. A tab and a CR
// differ only in the bit of 4.
inline std::uint64_t EscapesInWord(std::uint64_t word)
{
  const std::uint64_t found =
      ~(Unequal(word, '\\') & Unequal(word, '\n') & Unequal(word | kOnes * 4, '\r')) & kHighBits;
  // Gathers the top bits into the top byte, in order.
  return ((found >> 7) * 0x0102040810204080u) >> 56;
}

// The escapes of a block of 64 bytes, looked for 8 bytes at a time: whether
// any word may hold one first, and then exactly in those that may.
inline std::uint64_t EscapesInBlock(const char* block)
{
  std::uint64_t words[8];
  std::uint64_t maybe[8];
  std::uint64_t any = 0;
#pragma GCC unroll 8
  for (std::size_t i = 0; i < 8; ++i) {
    words[i] = LoadWord(block + 8 * i);
    maybe[i] = MayHoldEscapes(words[i]);
    any |= maybe[i];
  }
  if (any == 0)
    return 0;
  std::uint64_t escaped = 0;
#pragma GCC unroll 8
  for (std::size_t i = 0; i < 8; ++i)
    if (maybe[i] != 0)
      escaped |= EscapesInWord(words[i]) << (8 * i);
  return escaped;
}

// Writes the block of 64 bytes at `block`, with the escapes `escaped` (bit i
// for byte i), to `out`; returns the end of what it wrote. The block goes in
// chunks of `Chunk` bytes, each copied whole for every escape in it and once
// more after its last, the escape stored over the copy's end: the runs
// between escapes are short, and one copy of a fixed size is cheaper than
// one of the run's length. Reads up to a chunk past the block; stores up to
// a chunk past what it wrote.
template <std::size_t Chunk>
char* WriteAroundEscapes(const char* block, std::uint64_t escaped, char* out)
{
  static_assert(kBlock % Chunk == 0 && Chunk < 64);
  constexpr std::uint64_t kChunkBits = (std::uint64_t{1} << Chunk) - 1;
  // Byte i of the block goes to out + i + the escapes before it: no chain
  // of additions from one store to the next.
  std::size_t before = 0;
#pragma GCC unroll 8
  for (std::size_t start = 0; start < kBlock; start += Chunk) {
    auto inChunk = static_cast<std::uint32_t>((escaped >> start) & kChunkBits);
    std::size_t from = start;
    while (inChunk != 0) {
      const std::size_t stop = start + static_cast<std::size_t>(__builtin_ctz(inChunk));
      inChunk &= inChunk - 1;
      std::memcpy(out + from + before, block + from, Chunk);
      std::memcpy(out + stop + before, kEscapePairs[static_cast<unsigned char>(block[stop])].data(),
                  2);
      ++before;
      from = stop + 1;
    }
    std::memcpy(out + from + before, block + from, Chunk);
  }
  return out + kBlock + before;
}

// Writes `value` a block of 64 bytes at a time: `escapesIn(block)` gives the
// escapes of a block as bits; blocks without are left to the output's runs,
// those with are written around them in chunks of `Chunk` bytes.
template <std::size_t Chunk, class EscapesIn>
void WriteByChunks(std::string_view value, const WriteFunction& write, EscapesIn escapesIn)
{
  CEscapedOutput output(value, write);
  CEscapedOutput::Place place = output.Start();
  const char* const data = value.data();
  std::size_t at = 0;
  // The copies read up to a chunk past the block.
  for (; at + kBlock + Chunk <= value.size(); at += kBlock) {
    const std::uint64_t escaped = escapesIn(data + at);
    if (escaped == 0)
      continue;
    if (!output.Ready(place, at))
      place = output.MakeRoom(place, at, kSpare);
    place.out = WriteAroundEscapes<Chunk>(data + at, escaped, place.out);
    place.runStart = at + kBlock;
  }
  output.Finish(place, at);
}

}  // namespace

// For any processor: words of 8 bytes.
void WriteByWords(std::string_view value, const WriteFunction& write)
{
  WriteByChunks<16>(value, write, [](const char* block) { return EscapesInBlock(block); });
}

}  // namespace value_escaping

using namespace value_escaping;

CValueEscaper::Width CValueEscaper::Widest()
{
#if defined(__x86_64__)
  static const Width widest =
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vbmi") &&
              __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2")
          ? Width::Vector64
      : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi")     ? Width::Vector32
      : __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt") ? Width::Vector16
                                                                            : Width::Word;
  return widest;
#else
  return Width::Word;
#endif
}

void CValueEscaper::Write(std::string_view value, const WriteFunction& write) const
{
#if defined(__x86_64__)
  switch (m_width) {
  case Width::Vector64:
    WriteByVectors(value, write);
    return;
  case Width::Vector32:
    WriteByHalfBlocks(value, write);
    return;
  case Width::Vector16:
    WriteByQuarterBlocks(value, write);
    return;
  case Width::Word:
    break;
  }
#endif
  WriteByWords(value, write);
}
