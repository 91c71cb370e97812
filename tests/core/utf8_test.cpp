/*
 * Runs a table of UTF-8 cases through DecodeUtf8At and, for valid ones, back through AppendUtf8.
 * Each row gives a text, a byte offset, the code point expected there (0 for invalid) and the
 * number of bytes the decoder must report. The valid rows cover the first and last code point of
 * each encoded length, the edges of the surrogate range and the top of Unicode. The invalid rows
 * cover overlong forms, surrogates, leads for more than four bytes, lone continuation bytes, and
 * sequences cut off by the end, by ASCII or by a new lead byte. Every invalid row expects length
 * 1, so a caller moves on by a single byte.
 */
#include "record/Utf8.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Utf8Case {
  std::string name;
  std::string text;
  // A byte offset into text, not a character index: InsideText decodes at 1, just after the
  // leading 'a'.
  std::size_t at;
  char32_t code;  // 0 where the bytes are not UTF-8
  // The number of bytes the decoder consumed: the whole sequence when it is valid, otherwise 1.
  std::size_t length;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

// The character read at `at`; a valid one is written back as the same bytes.
TEST_P(Utf8Test, DecodesAndEncodesBack)
{
  const Utf8Case& c = GetParam();
  const Utf8Char decoded = DecodeUtf8At(c.text, c.at);
  // Validity is derived from the row, so a row with a nonzero code must decode as valid and a row
  // with 0 must not.
  EXPECT_EQ(decoded.valid, c.code != 0);
  EXPECT_EQ(decoded.code, c.code);
  EXPECT_EQ(decoded.length, c.length);
  // Only valid rows are encoded back; the result must be exactly the bytes that were read, e.g.
  // U+03B1 in InsideText must become the two bytes at offsets 1 and 2.
  if (decoded.valid) {
    std::string encoded;
    AppendUtf8(encoded, c.code);
    EXPECT_EQ(encoded, c.text.substr(c.at, c.length));
  }
}

// CutByNewLead shows that a lead byte cut short by another lead byte fails on its own, so decoding
// would resume at the second lead, which starts a valid character.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         testing::ValuesIn(std::vector<Utf8Case>{
                             {"Ascii", "A", 0, U'A', 1},
                             {"LastOfOneByte", "\x7F", 0, 0x7F, 1},
                             {"FirstOfTwoBytes", "\xC2\x80", 0, 0x80, 2},
                             {"LastOfTwoBytes", "\xDF\xBF", 0, 0x7FF, 2},
                             {"FirstOfThreeBytes", "\xE0\xA0\x80", 0, 0x800, 3},
                             {"LastBeforeSurrogates", "\xED\x9F\xBF", 0, 0xD7FF, 3},
                             {"FirstAfterSurrogates", "\xEE\x80\x80", 0, 0xE000, 3},
                             {"LastOfThreeBytes", "\xEF\xBF\xBF", 0, 0xFFFF, 3},
                             {"FirstOfFourBytes", "\xF0\x90\x80\x80", 0, 0x10000, 4},
                             {"LastOfUnicode", "\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
                             {"InsideText", "a\xCE\xB1z", 1, 0x3B1, 2},
                             {"OverlongTwoBytes", "\xC0\xAF", 0, 0, 1},
                             {"OverlongTwoBytesHighest", "\xC1\xBF", 0, 0, 1},
                             {"OverlongThreeBytes", "\xE0\x80\xAF", 0, 0, 1},
                             {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0, 0, 1},
                             {"FirstSurrogate", "\xED\xA0\x80", 0, 0, 1},
                             {"LastSurrogate", "\xED\xBF\xBF", 0, 0, 1},
                             {"BeyondUnicode", "\xF4\x90\x80\x80", 0, 0, 1},
                             {"FiveByteLead", "\xF8\x88\x80\x80\x80", 0, 0, 1},
                             {"ByteFF", "\xFF", 0, 0, 1},
                             {"StrayContinuation", "\x80", 0, 0, 1},
                             {"CutAtEnd", "a\xE2\x82", 1, 0, 1},
                             {"CutByAscii",
                              "\xC3"
                              "A",
                              0, 0, 1},
                             {"CutByNewLead", "\xE2\x82\xC3\xA9", 0, 0, 1},
                             {"Windows1252Byte", "caf\xE9", 3, 0, 1},
                         }),
                         CaseName<Utf8Case>);

}  // namespace
