#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Writes a value with backslash, tab, CR and LF as \\, \t, \r, \n, so that
// it fits on one line, handing the escaped text on in pieces.
class CValueEscaper {
public:
  // How the value is gone over: words of 8 bytes on any processor; vectors
  // of 16 or 32 bytes, with escapes spread out a few bytes at a time; or,
  // where the processor has the vectors for it, a block of 64 bytes with
  // escapes spread out at once (all give the same text).
  enum class Width { Word, Vector16, Vector32, Vector64 };

  // The widest way this processor offers.
  static Width Widest();

  explicit CValueEscaper(Width width = Widest()) : m_width(width) {}

  void Write(std::string_view value,
             const std::function<void(const char*, std::size_t)>& write) const;

private:
  Width m_width;
};
