#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// One bit per byte of the 64 at `at`, set for the line feeds.
inline std::uint64_t LineFeedMask(const char* at)
{
  const __m128i feed = _mm_set1_epi8('\n');
  const auto hits = [&](int part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
    return static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))));
  };
  return hits(0) | hits(1) << 16 | hits(2) << 32 | hits(3) << 48;
}
#endif

// Finds the line feeds of a text, front to back. Lines of a Medline record
// are short: instead of a library call per line it looks at 64 bytes at a
// time and keeps the line feeds found there for the next lines; a line with
// no line feed in its first 128 bytes goes to memchr, which takes long runs
// faster.
class CLineFeeds {
public:
  explicit CLineFeeds(std::string_view text) : m_text(text) {}

  // Where the first line feed at or after `from` stands; the size of the
  // text when none does.
  std::size_t Next(std::size_t from)
  {
#if defined(__SSE2__)
    if (from - m_blockStart < kBlock) {
      const std::uint64_t ahead = m_block >> (from - m_blockStart);
      if (ahead != 0)
        return from + static_cast<std::size_t>(__builtin_ctzll(ahead));
      from = m_blockStart + kBlock;
    }
    for (int block = 0; block < kBlocksBeforeMemchr; ++block) {
      if (m_text.size() < kBlock || from > m_text.size() - kBlock)
        break;
      m_blockStart = from;
      m_block = LineFeedMask(m_text.data() + from);
      if (m_block != 0)
        return from + static_cast<std::size_t>(__builtin_ctzll(m_block));
      from += kBlock;
    }
#endif
    if (from >= m_text.size())
      return m_text.size();
    const void* found = std::memchr(m_text.data() + from, '\n', m_text.size() - from);
    return found == nullptr
               ? m_text.size()
               : static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data());
  }

  // From the line that starts at `pos` on, passes over the lines whose
  // starts `pass` holds for, as long as at least two bytes of the text are
  // left; returns where the first other line starts, or one past the size
  // of the text when the last line passed has no line feed. The lines of a
  // block it has looked at already cost no call each.
  template <class Pass>
  std::size_t SkipLines(std::size_t pos, Pass pass)
  {
    while (pos + 1 < m_text.size() && pass(pos)) {
      const std::size_t feed = Next(pos);
      pos = feed + 1;
#if defined(__SSE2__)
      if (feed - m_blockStart >= kBlock)
        continue;
      // The line feeds of the block after this one.
      std::uint64_t rest = (m_block >> (feed - m_blockStart)) & ~std::uint64_t{1};
      for (; rest != 0 && pos + 1 < m_text.size() && pass(pos); rest &= rest - 1)
        pos = feed + static_cast<std::size_t>(__builtin_ctzll(rest)) + 1;
#endif
    }
    return pos;
  }

private:
#if defined(__SSE2__)
  static constexpr std::size_t kBlock = 64;
  static constexpr int kBlocksBeforeMemchr = 2;

  // The 64 bytes from m_blockStart and their line feeds; none at first.
  std::size_t m_blockStart = static_cast<std::size_t>(-1) - kBlock;
  std::uint64_t m_block = 0;
#endif
  std::string_view m_text;
};
