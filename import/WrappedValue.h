#pragma once

#include <cstddef>
#include <string_view>

// A Medline value goes on over the lines after its first that start with six
// blanks. Read as one line, each line break with the indent after it becomes
// one blank, and the blanks that end the line before it go; blanks at the
// end of the value's last line stay.

// Where a copy of a wrapped value stopped.
struct WrappedCopy {
  std::size_t textEnd;  // where in the text the copy stopped
  std::size_t size;     // the bytes of the value in the buffer
  bool complete;        // the value ends at textEnd (a line feed, or the end of the text)
};

// The bytes a copy may write past what it copies.
inline constexpr std::size_t kWrappedCopySlack = 64;

// Copies the value whose text goes on at `from` into `buffer`, after the
// `size` bytes of it there already, until the value ends or the text up to
// `limit` is copied; a copy that stopped at `limit` goes on from there. The
// buffer needs room for size + (limit - from) + kWrappedCopySlack bytes. The
// lines are copied a vector at a time, not a call per line.
WrappedCopy CopyWrappedValue(std::string_view text, std::size_t from, std::size_t limit,
                             char* buffer, std::size_t size);

// The same a line at a time, with a library call for each: the copy on
// processors without vector instructions, and of the last bytes of a text.
WrappedCopy CopyWrappedValueByLines(std::string_view text, std::size_t from, std::size_t limit,
                                    char* buffer, std::size_t size);
