#include "import/WrappedValue.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kIndent[] = "      ";
constexpr std::size_t kIndentSize = sizeof kIndent - 1;

// Whether the line after the line feed at `feed` starts with the indent.
bool Indented(std::string_view text, std::size_t feed)
{
  return text.size() - feed - 1 >= kIndentSize &&
         std::memcmp(text.data() + feed + 1, kIndent, kIndentSize) == 0;
}

// The value's size without the blanks that end it.
std::size_t WithoutTrailingBlanks(const char* buffer, std::size_t size)
{
  while (size > 0 && buffer[size - 1] == ' ')
    --size;
  return size;
}

}  // namespace

WrappedCopy CopyWrappedValue(std::string_view text, std::size_t from, std::size_t limit,
                             char* buffer, std::size_t size)
{
#if defined(__SSE2__)
  std::size_t at = from;
  // Each step stores the 64 bytes it looks at and keeps those up to the
  // first line feed: a line of up to 64 bytes costs one step.
  const __m128i feed = _mm_set1_epi8('\n');
  while (at < limit && text.size() - at >= 64) {
    const char* in = text.data() + at;
    char* out = buffer + size;
    std::uint64_t feeds = 0;
    for (std::size_t part = 0; part < 4; ++part) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * part), bytes);
      feeds |= static_cast<std::uint64_t>(
                   static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))))
               << (16 * part);
    }
    if (feeds == 0) {
      at += 64;
      size += 64;
      continue;
    }
    const auto kept = static_cast<std::size_t>(__builtin_ctzll(feeds));
    at += kept;
    size += kept;
    if (!Indented(text, at))
      return {at, size, true};
    // The indent's last blank stands for the line break.
    size = WithoutTrailingBlanks(buffer, size);
    at += kIndentSize;
  }
  if (at < limit)
    return CopyWrappedValueByLines(text, at, limit, buffer, size);
  return {at, size, at >= text.size()};
#else
  return CopyWrappedValueByLines(text, from, limit, buffer, size);
#endif
}

WrappedCopy CopyWrappedValueByLines(std::string_view text, std::size_t from, std::size_t limit,
                                    char* buffer, std::size_t size)
{
  std::size_t at = from;
  while (at < limit) {
    const void* found = std::memchr(text.data() + at, '\n', limit - at);
    const std::size_t stop =
        found == nullptr ? limit
                         : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    std::memcpy(buffer + size, text.data() + at, stop - at);
    size += stop - at;
    at = stop;
    if (found == nullptr)
      break;
    if (!Indented(text, at))
      return {at, size, true};
    size = WithoutTrailingBlanks(buffer, size);
    at += kIndentSize;
  }
  return {at, size, at >= text.size()};
}
