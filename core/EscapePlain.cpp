#include "core/FieldEscapers.h"

// Comma-separated values and plain text: markup dropped, the text as it is;
// in CSV a double quote doubled (the template puts the quotes around the field).

namespace {

void AppendCsv(std::string& out, char32_t code, std::string_view bytes, bool)
{
  if (code == '"')
    out += '"';
  out += bytes;
}

void AppendPlain(std::string& out, char32_t, std::string_view bytes, bool)
{
  out += bytes;
}

}  // namespace

const FieldEscaper& CsvEscaper()
{
  static const FieldEscaper escaper{{}, {}, AppendCsv};
  return escaper;
}

const FieldEscaper& PlainEscaper()
{
  static const FieldEscaper escaper{{}, {}, AppendPlain};
  return escaper;
}
