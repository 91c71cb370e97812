#include "cli/RecordPrinter.h"
#include "cli/ValueEscaping.h"
#include "record/ArticleRecord.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The escaped value, byte by byte.
std::string ExpectedEscape(const std::string& value)
{
  std::string escaped;
  for (const char c : value) {
    switch (c) {
    case '\\':
      escaped += "\\\\";
      break;
    case '\t':
      escaped += "\\t";
      break;
    case '\r':
      escaped += "\\r";
      break;
    case '\n':
      escaped += "\\n";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

// Values around the block size and the output buffer: escapes at block
// borders, only escapes, none, and random mixes of every length.
std::vector<std::string> TrickyValues()
{
  std::vector<std::string> values{"", "\\", std::string(20000, '\n'), std::string(20000, 'x'),
                                  "a\tb\rc\nd\\e"};
  for (const std::size_t at : {0u, 1u, 31u, 32u, 63u, 64u, 65u, 127u, 128u, 129u, 191u}) {
    std::string value(200, 'v');
    value[at] = '\t';
    values.push_back(value);
  }
  std::mt19937 random(5);
  const char kBytes[] = {'a', 'b', '\\', '\t', '\r', '\n', '\xC3', ' '};
  for (std::size_t length = 1; length < 40000; length += 1 + length / 3) {
    std::string value;
    for (std::size_t i = 0; i < length; ++i)
      value += kBytes[random() % sizeof kBytes];
    values.push_back(value);
  }
  return values;
}

TEST(RecordPrinter, EscapesEveryValueAsByteByByte)
{
  std::vector<CValueEscaper::Width> widths{CValueEscaper::Width::Block};
  if (CValueEscaper::Widest() == CValueEscaper::Width::Vector)
    widths.push_back(CValueEscaper::Width::Vector);
  for (const CValueEscaper::Width width : widths) {
    for (const std::string& value : TrickyValues()) {
      std::string escaped;
      CValueEscaper(width).Write(
          value, [&](const char* bytes, std::size_t count) { escaped.append(bytes, count); });
      ASSERT_EQ(escaped, ExpectedEscape(value))
          << value.size() << " bytes, width " << static_cast<int>(width);
    }
  }
  EXPECT_EQ(EscapeFieldValue("a\tb\\"), "a\\tb\\\\");
}

TEST(RecordPrinter, PrintsEachFieldOnOneLine)
{
  CArticleRecord record;
  record.m_strTitle = "A\ttitle";
  record.m_strNote = TrickyValues().back();
  std::ostringstream out;
  PrintRecord(out, record);
  std::string expected;
  for (const RecordField& field : kRecordFields)
    expected += std::string(field.label) + '\t' + ExpectedEscape(record.*field.member) + '\n';
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
