#pragma once

#include <cstddef>
#include <string>

// Turns the bytes of a file into the text a text-mode read delivers, in
// place, a piece at a time as they arrive: the text ends at the first NUL
// byte, and each CR LF pair becomes LF.
class CTextMaker {
public:
  // How many bytes are looked at in one step: a vector as wide as the
  // processor offers (every x86-64 and aarch64 processor has vectors of 16
  // bytes), or one (every width gives the same text).
  enum class Width { Byte, Vector16, Vector32, Vector64 };

  // The widest step this processor can take.
  static Width Widest();

  explicit CTextMaker(Width width = Widest()) : m_width(width) {}

  // Takes the bytes up to `end` (all there is when `last`). Afterwards
  // `bytes` holds the text made so far, then the bytes not yet looked at (a
  // CR at the end of a piece waits for the byte after it); after the end of
  // the text, only the text. The next piece is to be appended to them.
  void Take(std::string& bytes, std::size_t end, bool last);

  // The length of the text made so far.
  std::size_t Length() const { return m_kept; }

private:
  void Make(char* data, std::size_t end, bool last);

  Width m_width;
  std::size_t m_done = 0;  // bytes looked at
  std::size_t m_kept = 0;  // length of the text made of them
  bool m_ended = false;    // a NUL byte ended the text
};
