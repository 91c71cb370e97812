#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A set of bytes a scan stops at, looked for sixteen bytes at a time: the
// runs of text between them go over in one piece (an escaper copies what
// needs no escape). Up to kMaxListed bytes are compared as vectors, and with
// `stopAtHigh` every byte from 0x80 up stops the scan too; a larger set is
// looked up byte by byte.
class CByteStops {
public:
  static constexpr std::size_t kMaxListed = 24;

  CByteStops(std::string_view bytes, bool stopAtHigh);

  // Where the first byte of the set at or after `from` stands, or the size of `text`.
  std::size_t Find(std::string_view text, std::size_t from) const;

  bool Contains(char c) const { return m_member[static_cast<unsigned char>(c)]; }

private:
  std::array<bool, 256> m_member{};
  std::array<char, kMaxListed> m_listed{};
  std::size_t m_listedCount = 0;
  bool m_stopAtHigh = false;
  bool m_vectors = false;
};
