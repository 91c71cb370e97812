#include "cli/RecordPrinter.h"

#include "record/ArticleRecord.h"
#include "record/ByteStops.h"

#include <ostream>

namespace {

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
// size of `value`.
std::size_t NextEscaped(const std::string& value, std::size_t from)
{
  static const CByteStops kStops("\\\t\r\n", false);
  return kStops.Find(value, from);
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
