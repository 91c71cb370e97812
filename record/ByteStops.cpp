#include "record/ByteStops.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlock = 16;
typedef signed char Block __attribute__((vector_size(kBlock)));

bool Any(Block lanes)
{
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

CByteStops::CByteStops(std::string_view bytes, bool stopAtHigh) : m_stopAtHigh(stopAtHigh)
{
  for (const char c : bytes)
    m_member[static_cast<unsigned char>(c)] = true;
  for (std::size_t c = 0x80; stopAtHigh && c < m_member.size(); ++c)
    m_member[c] = true;
  for (std::size_t c = 0; c < 0x80; ++c) {
    if (!m_member[c])
      continue;
    if (m_listedCount < kMaxListed)
      m_listed[m_listedCount] = static_cast<char>(c);
    ++m_listedCount;
  }
  // Bytes from 0x80 up are only listed all together, through `stopAtHigh`.
  bool someHigh = false;
  for (std::size_t c = 0x80; c < m_member.size(); ++c)
    someHigh = someHigh || m_member[c];
  m_vectors = m_listedCount <= kMaxListed && (!someHigh || stopAtHigh);
}

std::size_t CByteStops::Find(std::string_view text, std::size_t from) const
{
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
  if (m_vectors) {
    for (; at + kBlock <= size; at += kBlock) {
      Block block;
      std::memcpy(&block, data + at, kBlock);
      Block hits = m_stopAtHigh ? Block(block < 0) : Block{};
      for (std::size_t i = 0; i < m_listedCount; ++i)
        hits |= Block(block == static_cast<signed char>(m_listed[i]));
      if (Any(hits))
        break;
    }
  }
  for (; at < size; ++at)
    if (m_member[static_cast<unsigned char>(data[at])])
      return at;
  return size;
}
