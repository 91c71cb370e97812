#include "cli/ValueEscaping.h"

#include "cli/EscapedOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace value_escaping {
namespace {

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

}  // namespace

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

}  // namespace value_escaping

using namespace value_escaping;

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
