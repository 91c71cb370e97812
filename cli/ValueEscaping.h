#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Writes a value with backslash, tab, CR and LF as \\, \t, \r, \n, so that
// it fits on one line, handing the escaped text on in pieces.
class CValueEscaper {
public:
  // How the value is gone over: a block of 64 bytes at a time with a copy
  // per escape; half a block at a time with vectors of 32 bytes; or, where
  // the processor has the vectors for it, a block with escapes spread out at
  // once (all give the same text).
  enum class Width { Block, Vector32, Vector64 };

  // The widest way this processor offers.
  static Width Widest();

  explicit CValueEscaper(Width width = Widest()) : m_width(width) {}

  void Write(std::string_view value,
             const std::function<void(const char*, std::size_t)>& write) const;

private:
  Width m_width;
};
