#include "cli/RecordPrinter.h"

#include "record/ArticleRecord.h"
#include "record/ByteStops.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string_view>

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

// Hands the escaped value to `write` (const char*, std::size_t) in pieces.
// Blocks of 64 bytes without an escape go out straight from the value; a
// block with escapes is copied whole into a buffer for each of them and the
// escapes written over the copies, far cheaper than copying each short run
// between escapes on its own.
template <class Write>
void WriteEscaped(std::string_view value, Write write)
{
  static const CByteStops kStops("\\\t\r\n", false);
  constexpr std::size_t kBlock = 64;
  // Room for a block with an escape for every byte, and for the block copy
  // that starts at its last run.
  constexpr std::size_t kSpare = 3 * kBlock;
  char buffer[16384];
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
  // A block copy reads up to a block past the block's last escape.
  while (at + 2 * kBlock <= value.size()) {
    const std::size_t count = std::min<std::size_t>(64, (value.size() - at) / kBlock - 1);
    kStops.FindInBlocks(data + at, count, masks);
    for (std::size_t b = 0; b < count; ++b, at += kBlock) {
      std::uint64_t stops = masks[b];
      if (stops == 0)
        continue;
      if (runStart < at || used + kSpare > sizeof buffer)
        flush();
      std::size_t from = 0;
      while (stops != 0) {
        const auto stop = static_cast<std::size_t>(__builtin_ctzll(stops));
        stops &= stops - 1;
        // Runs between escapes are mostly short: half a block copies them.
        std::memcpy(buffer + used, data + at + from, kBlock / 2);
        if (stop - from > kBlock / 2)
          std::memcpy(buffer + used + kBlock / 2, data + at + from + kBlock / 2, kBlock / 2);
        used += stop - from;
        buffer[used++] = '\\';
        buffer[used++] = EscapeLetter(data[at + stop]);
        from = stop + 1;
      }
      std::memcpy(buffer + used, data + at + from, kBlock);
      used += kBlock - from;
      runStart = at + kBlock;
    }
  }
  flush();
  // The last bytes, too few for whole blocks, one by one.
  for (; at < value.size(); ++at) {
    if (kStops.Contains(data[at])) {
      buffer[used++] = '\\';
      buffer[used++] = EscapeLetter(data[at]);
    } else {
      buffer[used++] = data[at];
    }
  }
  if (used > 0)
    write(buffer, used);
}

}  // namespace

std::string EscapeFieldValue(const std::string& value)
{
  std::string escaped;
  escaped.reserve(value.size() + 2);
  WriteEscaped(value, [&](const char* bytes, std::size_t count) { escaped.append(bytes, count); });
  return escaped;
}

void PrintRecord(std::ostream& out, const CArticleRecord& record)
{
  for (const RecordField& field : kRecordFields) {
    out << field.label << '\t';
    WriteEscaped(record.*field.member, [&](const char* bytes, std::size_t count) {
      out.write(bytes, static_cast<std::streamsize>(count));
    });
    out << '\n';
  }
}
