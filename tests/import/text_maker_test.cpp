#include "import/TextMaker.h"
#include "tests/support/SameAsReference.h"
#include "tests/support/TextMakerReference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Texts where vector blocks and pieces end at awkward places: CR LF pairs
// split across a block or piece border, runs of empty lines, a NUL late in a
// block, a CR as the very last byte.
std::vector<std::string> TrickyTexts()
{
  std::vector<std::string> texts;
  for (const std::size_t at : {0u, 1u, 30u, 31u, 32u, 33u, 62u, 63u, 64u, 65u, 127u, 128u, 200u}) {
    std::string line(300, 'x');
    line.replace(at, 2, "\r\n");
    texts.push_back(line);
    std::string endsInCr(at + 1, 'y');
    endsInCr.back() = '\r';
    texts.push_back(endsInCr);
    std::string nul(300, 'z');
    nul[at] = '\0';
    nul[at + 20] = '\r';
    texts.push_back("a\r\n" + nul);
  }
  // A CR before a NUL or before a CR LF pair, at the edges of blocks, after
  // a first line that sets the text moving.
  for (const std::size_t at : {15u, 31u, 32u, 63u, 64u, 95u}) {
    std::string crNul = "a\r\n" + std::string(200, 'n');
    crNul.replace(at, 2, std::string("\r\0", 2));
    texts.push_back(crNul);
    std::string crCrLf = "a\r\n" + std::string(200, 'c');
    crCrLf.replace(at, 3, "\r\r\n");
    texts.push_back(crCrLf);
  }
  // Lines of every length up to two blocks: their CRs fall on every place
  // of a block, one or two to a block, ever further from where they end up.
  for (std::size_t length = 0; length <= 70; ++length) {
    std::string lines;
    while (lines.size() < 400)
      lines += std::string(length, 'l') + "\r\n";
    texts.push_back(lines);
  }
  std::string emptyLines;
  for (int i = 0; i < 150; ++i)
    emptyLines += i % 3 == 0 ? "\r\n\r\n\r\r\n" : "AU  - Smith J\r\n";
  texts.push_back(emptyLines);
  texts.push_back(std::string(500, '\r') + "\n" + std::string(70, '\n'));
  texts.push_back(std::string(64, '\r') + std::string(64, '\n'));
  // Random texts of the bytes that matter, every length up to a few blocks.
  std::mt19937 random(12);
  const char kBytes[] = {'a', 'a', 'a', '\r', '\n', '\r', '\n', 'b'};
  for (std::size_t length = 0; length < 400; length += 1 + length / 16) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += kBytes[random() % sizeof kBytes];
    if (length > 100 && length % 5 == 0)
      text[random() % length] = '\0';
    texts.push_back(text);
  }
  return texts;
}

TEST(TextMaker, EveryWidthAndPieceSizeMakesTheSameText)
{
  using Width = CTextMaker::Width;
  const std::vector<std::string> texts = TrickyTexts();
  for (const std::size_t piece : {1u, 7u, 33u, 64u, 100u, 1000u}) {
    ExpectSameAsReference(
        WidthsUpTo(CTextMaker::Widest(),
                   {Width::Byte, Width::Vector16, Width::Vector32, Width::Vector64}),
        texts,
        [piece](const std::string& text, Width width) { return TextInPieces(text, piece, width); },
        PlainText, ", piece " + std::to_string(piece));
    if (HasFatalFailure())
      return;
  }
}

// The table above checks only the widths up to the widest, so a processor
// with vectors must not fall back to bytes unnoticed.
TEST(TextMaker, ProcessorsWithVectorsUseThem)
{
#if defined(__x86_64__) || defined(__AARCH64EL__)
  EXPECT_GE(CTextMaker::Widest(), CTextMaker::Width::Vector16);
#else
  GTEST_SKIP() << "no vector width on this processor";
#endif
}

}  // namespace
