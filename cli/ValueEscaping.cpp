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
