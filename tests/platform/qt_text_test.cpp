/*
 * Checks CQtText. It picks UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise, and
 * turns them into a QString for display. It turns an edited QString back into bytes in the
 * encoding it first chose. Unedited text must round-trip exactly for every byte from 1 to 255,
 * plain ASCII, a two-byte UTF-8 sequence and the empty string.
 */
#include "platform/QtText.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShownCase {
  std::string name;
  std::string bytes;
  CQtText::Encoding encoding;
  const char* shown;  // in UTF-8
};

class QtTextShownTest : public testing::TestWithParam<ShownCase> {};

// Valid UTF-8 is shown as UTF-8, other bytes as Windows-1252.
TEST_P(QtTextShownTest, ShowsTheTextInItsEncoding)
{
  const CQtText text(GetParam().bytes);
  EXPECT_EQ(text.GetEncoding(), GetParam().encoding);
  EXPECT_EQ(text.Display(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtTextShownTest,
    testing::ValuesIn(std::vector<ShownCase>{
        {"ValidUtf8", "Ströher U and Baş M", CQtText::Encoding::Utf8, "Ströher U and Baş M"},
        {"Windows1252", "M\xE4rz W \x80 \x93x\x94", CQtText::Encoding::Windows1252, "März W € “x”"},
    }),
    CaseName<ShownCase>);

TEST(QtTextTest, UneditedTextGoesBackByteForByte)
{
  std::string allBytes;
  // The loop covers bytes 1 through 255, so the string holds lone high bytes and cannot pass as
  // UTF-8.
  for (int byte = 1; byte < 256; ++byte)
    allBytes += static_cast<char>(byte);
  for (const std::string& bytes :
       {allBytes, std::string("plain"), std::string("\xC3\xA4"), std::string()}) {
    const CQtText text(bytes);
    EXPECT_EQ(text.FromDisplay(text.Display()), bytes);
  }
}

TEST(QtTextTest, EditedTextKeepsTheEncodingItWasShownIn)
{
  const CQtText latin("M\xE4rz");
  EXPECT_EQ(latin.FromDisplay(QString::fromUtf8("März, W")), "M\xE4rz, W");
  // A character Windows-1252 has, like the euro sign, keeps its one-byte code, while one it lacks
  // comes back as '?'.
  EXPECT_EQ(latin.FromDisplay(QString::fromUtf8("€ 中")), "\x80 ?");

  const CQtText utf8("März");
  EXPECT_EQ(utf8.FromDisplay(QString::fromUtf8("März, W")), "M\xC3\xA4rz, W");
}

TEST(QtTextTest, EveryWindows1252ByteRoundTripsThroughDisplay)
{
  std::string allBytes;
  for (int byte = 1; byte < 256; ++byte)
    allBytes += static_cast<char>(byte);
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(allBytes)), allBytes);
}

}  // namespace
