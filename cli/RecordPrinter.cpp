#include "cli/RecordPrinter.h"

#include "record/ArticleRecord.h"

#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The escape of a byte, or nullptr when it stands for itself.
const char* EscapeOf(char c)
{
  switch (c) {
  case '\\':
    return "\\\\";
  case '\t':
    return "\\t";
  case '\r':
    return "\\r";
  case '\n':
    return "\\n";
  default:
    return nullptr;
  }
}

// Where the next byte at or after `from` that needs an escape stands, or the
// size of `value`. Eight bytes at a time: a word without a backslash and
// without a byte below 0x0E holds none of the four.
std::size_t NextEscaped(const std::string& value, std::size_t from)
{
  const char* data = value.data();
  const std::size_t size = value.size();
  std::size_t at = from;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + at, 8);
    const std::uint64_t backslash = word ^ (kOnes * '\\');
    const std::uint64_t suspects = ((backslash - kOnes) & ~backslash & kHighs) |
                                   ((word - kOnes * 0x0E) & ~word & kHighs);
    if (suspects == 0)
      continue;
    for (std::size_t i = at; i < at + 8; ++i)
      if (EscapeOf(data[i]) != nullptr)
        return i;
  }
  for (; at < size; ++at)
    if (EscapeOf(data[at]) != nullptr)
      return at;
  return size;
}

}  // namespace

std::string EscapeFieldValue(const std::string& value)
{
  std::string escaped;
  std::size_t copied = 0;
  for (std::size_t at = NextEscaped(value, 0); at < value.size(); at = NextEscaped(value, at)) {
    if (escaped.empty())
      escaped.reserve(value.size() + value.size() / 8 + 2);
    escaped.append(value, copied, at - copied);
    escaped += EscapeOf(value[at]);
    copied = ++at;
  }
  if (copied == 0)
    return value;
  escaped.append(value, copied);
  return escaped;
}

void PrintRecord(std::ostream& out, const CArticleRecord& record)
{
  for (const RecordField& field : kRecordFields)
    out << field.label << '\t' << EscapeFieldValue(record.*field.member) << '\n';
}
