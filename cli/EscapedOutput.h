#pragma once

// What every width of the value escaper shares: which bytes are escaped and
// the letter for each, and the output that gathers the escaped text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace value_escaping {

using WriteFunction = std::function<void(const char*, std::size_t)>;

// The letter after the backslash that stands for an escaped byte.
inline constexpr std::array<char, 256> kEscapeLetters = [] {
  std::array<char, 256> letters{};
  letters['\\'] = '\\';
  letters['\t'] = 't';
  letters['\r'] = 'r';
  letters['\n'] = 'n';
  return letters;
}();

inline char EscapeLetter(char c)
{
  return kEscapeLetters[static_cast<unsigned char>(c)];
}

// A backslash and the letter for each escaped byte, to be stored at once.
inline constexpr std::array<std::array<char, 2>, 256> kEscapePairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t c = 0; c < 256; ++c)
    pairs[c] = {'\\', kEscapeLetters[c]};
  return pairs;
}();

inline constexpr std::size_t kBlock = 64;
inline constexpr std::size_t kBufferSize = 12288;
// Room an escaped block may need in the buffer: the whole-block copies and
// stores that write it reach up to three blocks past where it begins.
inline constexpr std::size_t kSpare = 3 * kBlock;
// Stretches without an escape up to this long that lie between escaped
// blocks are copied into the buffer: cheaper than handing the buffer and the
// stretch on in two more small writes.
inline constexpr std::size_t kShortRun = 2048;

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

  // How many blocks one after the other can be escaped to `out` and on
  // without another look at the room left, once Ready.
  std::size_t BlocksWithRoom(const char* out) const
  {
    return static_cast<std::size_t>(m_buffer + kBufferSize - kSpare - out) / (2 * kBlock) + 1;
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

// How 8 bytes with a given pattern of escapes spread out: where each of the
// first `size` output bytes comes from, a byte (0 to 7) or a backslash (8).
struct Spread8 {
  alignas(32) std::array<std::uint8_t, 16> from;
  std::uint8_t size;
};

inline constexpr std::array<Spread8, 256> kSpread8 = [] {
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

// The writers of each width; all give the same text.
void WriteByWords(std::string_view value, const WriteFunction& write);
#if defined(__x86_64__)
void WriteByQuarterBlocks(std::string_view value, const WriteFunction& write);  // SSSE3
void WriteByHalfBlocks(std::string_view value, const WriteFunction& write);     // AVX2
void WriteByVectors(std::string_view value, const WriteFunction& write);        // AVX-512 VBMI2
#endif

}  // namespace value_escaping
