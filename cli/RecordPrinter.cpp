/*
 * Escapes field values through CValueEscaper, either into a string or straight onto a stream.
 * PrintRecord walks kRecordFields through member pointers to print one labelled line per field.
 */
#include "cli/RecordPrinter.h"

#include "cli/ValueEscaping.h"
#include "record/ArticleRecord.h"

#include <ostream>

std::string EscapeFieldValue(const std::string& value)
{
  std::string escaped;
  // The two spare bytes leave room for one escape without the string growing.
  escaped.reserve(value.size() + 2);
  CValueEscaper().Write(
      value, [&](const char* bytes, std::size_t count) { escaped.append(bytes, count); });
  return escaped;
}

void PrintRecord(std::ostream& out, const CArticleRecord& record, CValueEscaper::Width width)
{
  const CValueEscaper escaper(width);
  for (const RecordField& field : kRecordFields) {
    out << field.label << '\t';
    escaper.Write(record.*field.member, [&](const char* bytes, std::size_t count) {
      out.write(bytes, static_cast<std::streamsize>(count));
    });
    out << '\n';
  }
}
