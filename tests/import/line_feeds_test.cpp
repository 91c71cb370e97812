#include "import/LineFeeds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Line by line, one byte at a time.
std::size_t NextFeedByHand(const std::string& text, std::size_t from)
{
  while (from < text.size() && text[from] != '\n')
    ++from;
  return from;
}

std::size_t SkipByHand(const std::string& text, std::size_t pos, char skipped)
{
  while (pos + 1 < text.size() && text[pos] == skipped)
    pos = NextFeedByHand(text, pos) + 1;
  return pos;
}

// Texts of lines of many lengths, so that line feeds stand at the first and
// last bytes of 64-byte blocks, in runs, and at the very end; lines to pass
// start with 'x', the others with 'k'.
std::vector<std::string> Texts()
{
  std::vector<std::string> texts;
  for (std::size_t size = 0; size <= 130; ++size) {
    for (std::size_t period = 1; period <= 7; ++period) {
      std::string text(size, 'x');
      for (std::size_t at = period - 1; at < size; at += period)
        text[at] = '\n';
      if (size > 2)
        text[size - 2] = 'k';
      texts.push_back(text);
    }
  }
  // Long lines, a kept line behind many passed ones, a run of line feeds
  // across a block edge, a line feed as the last byte of a block.
  std::string mixed;
  for (std::size_t line = 0; line < 40; ++line)
    mixed += std::string(1 + (line * 37) % 150, 'x') + '\n';
  mixed += "k\n" + std::string(70, '\n') + "x" + std::string(62, 'y') + "\nk";
  texts.push_back(mixed);
  texts.push_back(std::string(63, 'x') + "\nk" + std::string(200, 'x'));
  texts.push_back(std::string(300, 'x'));
  return texts;
}

// Passing lines a block of line feeds at a time ends where passing them one
// by one does, from every line start and with the line feeds of an earlier
// look at hand or not.
TEST(LineFeedsTest, SkipLinesEndsWhereLineByLineEnds)
{
  for (const std::string& text : Texts()) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at)
      if (text[at] == '\n')
        starts.push_back(at + 1);
    CLineFeeds walked(text);
    for (const std::size_t start : starts) {
      CLineFeeds fresh(text);
      const auto pass = [&](std::size_t at) { return text[at] == 'x'; };
      const std::size_t expected = SkipByHand(text, start, 'x');
      ASSERT_EQ(fresh.SkipLines(start, pass), expected) << start << " in " << text;
      ASSERT_EQ(walked.SkipLines(start, pass), expected) << start << " in " << text;
      ASSERT_EQ(walked.Next(start), NextFeedByHand(text, start)) << start << " in " << text;
    }
  }
}

}  // namespace
