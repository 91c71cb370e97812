#include "cli/RecordPrinter.h"
#include "cli/ValueEscaping.h"
#include "record/ArticleRecord.h"
#include "tests/support/SameAsReference.h"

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

// `count` random bytes, mostly ones that need an escape.
std::string RandomBytes(std::mt19937& random, std::size_t count)
{
  const char kBytes[] = {'a', 'b', '\\', '\t', '\r', '\n', '\xC3', ' '};
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i)
    bytes += kBytes[random() % sizeof kBytes];
  return bytes;
}

// Values around the block size and the output buffer: escapes at block
// borders and half-block borders, only escapes, none, an escape as the very
// last byte, stretches without escapes just shorter and longer than what is
// gathered in the buffer, and random mixes of every length.
std::vector<std::string> TrickyValues()
{
  std::vector<std::string> values{
      "", "a", "\\", std::string(20000, '\n'), std::string(20000, 'x'), "a\tb\rc\nd\\e"};
  for (const std::size_t at :
       {0u, 1u, 31u, 32u, 33u, 63u, 64u, 65u, 95u, 96u, 127u, 128u, 129u, 191u}) {
    std::string value(200, 'v');
    value[at] = '\t';
    values.push_back(value);
  }
  std::mt19937 random(5);
  for (std::size_t length = 1; length < 40000; length += 1 + length / 3)
    values.push_back(RandomBytes(random, length));
  for (std::size_t length = 1; length <= 130; ++length)
    values.push_back(RandomBytes(random, length - 1) + '\n');
  // Blocks with escapes in one half only, in the other, in both.
  for (const std::string& block :
       {std::string(40, 'h') + "\t\\" + std::string(22, 'h'), "\r" + std::string(63, 'l'),
        "\n" + std::string(40, 'b') + "\n"}) {
    std::string value;
    while (value.size() < 5000)
      value += block;
    values.push_back(value);
  }
  // Every pattern of escapes among 8 bytes at every place in a block, with
  // bytes that share the low bits of an escaped byte or have the top bit set
  // between them; and every byte value.
  const char kEscaped[] = {'\\', '\t', '\r', '\n'};
  const char kLookAlikes[] = {'L', 'i', 'M', 'Z', '\x8C', '\x89', '\x1D', '\x1A'};
  for (const std::size_t shift : {0u, 8u, 16u, 24u, 40u}) {
    std::string value(shift, 'p');
    for (std::size_t pattern = 0; pattern < 256; ++pattern)
      for (std::size_t i = 0; i < 8; ++i)
        value += (pattern >> i) & 1 ? kEscaped[(pattern + i) % 4] : kLookAlikes[(pattern + i) % 8];
    values.push_back(value);
  }
  std::string everyByte;
  for (std::size_t round = 0; round < 3; ++round)
    for (std::size_t c = 0; c < 256 + round; ++c)
      everyByte += static_cast<char>(c);
  values.push_back(everyByte);
  // Escaped blocks between stretches that go out as they are or are
  // gathered, filling the buffer at every place in a block.
  for (const std::size_t stretch : {64u, 1990u, 2048u, 2110u, 2180u, 4000u}) {
    std::string value;
    while (value.size() < 50000)
      value += RandomBytes(random, 1 + random() % 100) + std::string(stretch, 's');
    values.push_back(value);
  }
  return values;
}

TEST(RecordPrinter, EscapesEveryValueAsByteByByte)
{
  using Width = CValueEscaper::Width;
  ExpectSameAsReference(
      WidthsUpTo(CValueEscaper::Widest(),
                 {Width::Word, Width::Vector16, Width::Vector32, Width::Vector64}),
      TrickyValues(),
      [](const std::string& value, Width width) {
        std::string escaped;
        CValueEscaper(width).Write(
            value, [&](const char* bytes, std::size_t count) { escaped.append(bytes, count); });
        return escaped;
      },
      ExpectedEscape);
  EXPECT_EQ(EscapeFieldValue("a\tb\\"), "a\\tb\\\\");
}

// A writer to a terminal or pipe pays for each piece: however the escapes
// are spread, the escaped text arrives in a few large pieces.
TEST(RecordPrinter, HandsOnTheEscapedTextInLargePieces)
{
  for (const std::size_t spacing : {1u, 63u, 64u, 100u, 128u, 1000u}) {
    std::string value(1 << 20, 'x');
    for (std::size_t at = 0; at < value.size(); at += spacing)
      value[at] = '\n';
    std::size_t pieces = 0;
    std::size_t size = 0;
    CValueEscaper().Write(value, [&](const char*, std::size_t count) {
      ++pieces;
      size += count;
    });
    EXPECT_LE(pieces, 2 + size / 8192) << "an escape every " << spacing << " bytes";
  }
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
