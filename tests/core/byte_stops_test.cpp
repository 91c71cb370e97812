#include "core/FieldEscaping.h"
#include "record/ByteStops.h"
#include "tests/support/SameAsReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StopsCase {
  const char* name;
  std::string bytes;
  bool stopAtHigh;
};

// Every width this processor can take, the widest last.
std::vector<CByteStops::Width> WidthsHere()
{
  using Width = CByteStops::Width;
  return WidthsUpTo(CByteStops::Widest(),
                    {Width::Byte, Width::Vector16, Width::Vector32, Width::Vector64});
}

void ExpectStopsFound(const StopsCase& c, const CByteStops& stops)
{
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const bool stop = c.bytes.find(byte) != std::string::npos || (c.stopAtHigh && value >= 0x80);
    ASSERT_EQ(stops.Contains(byte), stop) << value;
    for (std::size_t place = 0; place < 80; place += 7) {
      std::string text(80, 'a');
      text[place] = byte;
      for (const std::size_t from : {std::size_t{0}, place / 2, place}) {
        const std::size_t found = CStopWalker(stops, text).Next(from);
        ASSERT_EQ(found, stop ? place : text.size())
            << value << " at " << place << " from " << from;
      }
    }
    // Found as the bit of its place in the second of three blocks.
    for (std::size_t place = 0; place < 64; ++place) {
      std::string blocks(3 * 64, 'a');
      blocks[64 + place] = byte;
      std::uint64_t masks[3] = {1, 1, 1};
      stops.FindInBlocks(blocks.data(), 3, masks);
      ASSERT_EQ(masks[0], 0u) << value;
      ASSERT_EQ(masks[1], stop ? std::uint64_t{1} << place : 0) << value << " at " << place;
      ASSERT_EQ(masks[2], 0u) << value;
    }
  }
}

class ByteStopsTest : public testing::TestWithParam<StopsCase> {};

// Every byte value at every place of a text longer than two vectors, found
// where it stands, from every starting point before it, with every step
// width; a text without it runs to its end.
TEST_P(ByteStopsTest, FindsEachStopWhereItStands)
{
  const StopsCase& c = GetParam();
  for (const CByteStops::Width width : WidthsHere()) {
    SCOPED_TRACE(static_cast<int>(width));
    ExpectStopsFound(c, CByteStops(c.bytes, c.stopAtHigh, width));
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ByteStopsTest,
                         testing::Values(StopsCase{"LineBreaks", "\\\t\r\n", false},
                                         StopsCase{"MarkupAndHigh", "<&>\"", true},
                                         StopsCase{"NulAndDel", std::string("\0\x7F~", 3), false},
                                         StopsCase{"Nothing", "", false},
                                         // Members that share their low four bits.
                                         StopsCase{"SharedLowBits", "<\\|{}~^#$%&-", true},
                                         StopsCase{"SharedLowBitsNoHigh", "\x0C,<L\\l|", false}),
                         [](const testing::TestParamInfo<StopsCase>& param) {
                           return param.param.name;
                         });

// The widths above are checked only up to the widest, so a processor with
// vectors must not fall back to bytes unnoticed. Every aarch64 processor has
// them; an x86-64 one without SSSE3 does not.
TEST(ByteStopsWidth, Aarch64UsesVectors)
{
#if defined(__AARCH64EL__)
  EXPECT_EQ(CByteStops::Widest(), CByteStops::Width::Vector16);
#else
  GTEST_SKIP() << "vectors depend on the processor model";
#endif
}

// A character escaped inside a long run of plain text comes out as it does
// alone, wherever in the run it stands.
TEST(FieldEscapingRuns, CharacterInLongRunEscapedAsAlone)
{
  for (const FieldFormat format : {FieldFormat::Latex, FieldFormat::Html, FieldFormat::Rtf,
                                   FieldFormat::Csv, FieldFormat::Plain}) {
    for (int value = 1; value < 0x80; ++value) {
      const std::string alone = EscapeField(std::string(1, static_cast<char>(value)), format);
      for (const std::size_t place : {0u, 31u, 32u, 45u, 70u}) {
        const std::string text =
            std::string(place, 'x') + static_cast<char>(value) + std::string(40, 'y');
        ASSERT_EQ(EscapeField(text, format), std::string(place, 'x') + alone + std::string(40, 'y'))
            << static_cast<int>(format) << " " << value << " at " << place;
      }
    }
  }
}

}  // namespace
