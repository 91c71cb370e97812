#include "import/WrappedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct ReadValue {
  std::string value;
  std::size_t end;
};

// One byte at a time: up to the first line feed that no six-blank indent
// follows; each line break with its indent and the blanks before it becomes
// one blank.
ReadValue ReadByHand(const std::string& text, std::size_t from)
{
  std::string value;
  std::size_t at = from;
  while (at < text.size()) {
    if (text[at] != '\n') {
      value += text[at++];
      continue;
    }
    if (text.compare(at + 1, 6, "      ") != 0)
      return {value, at};
    while (!value.empty() && value.back() == ' ')
      value.pop_back();
    value += ' ';
    at += 7;
  }
  return {value, at};
}

using Copy = WrappedCopy (*)(std::string_view, std::size_t, std::size_t, char*, std::size_t);

// The copy, `chunk` bytes of text at a time, each time into a buffer of
// exactly the room it may use (a write past it is a fault the address
// checker reports).
ReadValue ReadInChunks(Copy copyValue, const std::string& text, std::size_t from, std::size_t chunk)
{
  std::vector<char> value;
  std::size_t at = from;
  for (;;) {
    const std::size_t limit = at + std::min(chunk, text.size() - at);
    const std::size_t room = value.size() + (limit - at) + kWrappedCopySlack;
    const auto buffer = std::make_unique<char[]>(room);
    std::copy(value.begin(), value.end(), buffer.get());
    const WrappedCopy copy = copyValue(text, at, limit, buffer.get(), value.size());
    value.assign(buffer.get(), buffer.get() + copy.size);
    if (copy.complete)
      return {std::string(value.begin(), value.end()), copy.textEnd};
    EXPECT_GT(copy.textEnd, at) << "no progress";
    if (copy.textEnd <= at)
      return {};
    at = copy.textEnd;
  }
}

std::string Joined(std::initializer_list<std::string_view> pieces)
{
  std::string text;
  for (const std::string_view piece : pieces)
    text += piece;
  return text;
}

// Wrapped texts with line feeds at the first and last bytes of 64-byte
// blocks: lines of every length up to 130, indents of five to seven blanks,
// blanks and carriage returns before line breaks, lines of blanks only, and
// texts that end right after a line feed or inside an indent.
std::vector<std::string> Texts()
{
  std::vector<std::string> texts;
  const std::string ends[] = {"", "\n", "\n     ", "\n      ", "\nTI  - next", "\n\n      x"};
  for (std::size_t length = 0; length <= 130; ++length) {
    std::string line(length, 'x');
    if (length > 2)
      line[length / 2] = ' ';
    for (const std::string& end : ends) {
      texts.push_back(Joined({line, "\n      ", line, "\n      ", line, end}));
      texts.push_back(Joined({line, "  \n      ", line, " \r\n       ", line, end}));
      texts.push_back(Joined({line, "\n     ", line, end}));
    }
  }
  std::string blanks = "a";
  for (std::size_t line = 0; line < 40; ++line)
    blanks += "\n      " + std::string(line % 9, ' ') + (line % 3 == 0 ? "" : "w   ");
  texts.push_back(blanks);
  texts.push_back(std::string(300, ' ') + "\n      " + std::string(100, ' '));
  texts.push_back(std::string(63, 'y') + "\n      " + std::string(57, 'z') + "\n" +
                  std::string(64, 'x'));
  return texts;
}

// Both copies, with every chunk size and from every start, give the value
// and its end that the byte-at-a-time reading gives.
TEST(WrappedValueTest, CopyReadsWhatByteByByteReads)
{
  const std::size_t chunks[] = {1, 5, 64, 65, 200, static_cast<std::size_t>(-1)};
  for (const Copy copyValue : {&CopyWrappedValue, &CopyWrappedValueByLines}) {
    for (const std::string& text : Texts()) {
      for (std::size_t from = 0; from <= text.size(); from += 1 + from / 4) {
        const ReadValue expected = ReadByHand(text, from);
        for (const std::size_t chunk : chunks) {
          const ReadValue read = ReadInChunks(copyValue, text, from, chunk);
          ASSERT_EQ(read.value, expected.value) << chunk << " from " << from << " in " << text;
          ASSERT_EQ(read.end, expected.end) << chunk << " from " << from << " in " << text;
        }
      }
    }
  }
}

}  // namespace
