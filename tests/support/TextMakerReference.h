#pragma once

// The text a file's bytes make, worked out byte by byte, and the text
// CTextMaker makes of them arriving a piece at a time: tests and the fuzz
// target set one against the other.
#include "import/TextMaker.h"

#include <algorithm>
#include <cstddef>
#include <string>

// The bytes up to the first NUL, each CR before an LF left out.
inline std::string PlainText(const std::string& bytes)
{
  std::string text;
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\0'; ++at)
    if (bytes[at] != '\r' || at + 1 == bytes.size() || bytes[at + 1] != '\n')
      text += bytes[at];
  return text;
}

// The text made of `bytes` arriving `piece` bytes at a time, as a file read does.
inline std::string TextInPieces(const std::string& bytes, std::size_t piece,
                                CTextMaker::Width width)
{
  CTextMaker maker(width);
  std::string buffer;
  std::size_t at = 0;
  do {
    const std::size_t count = std::min(piece, bytes.size() - at);
    buffer.append(bytes, at, count);
    at += count;
    maker.Take(buffer, buffer.size(), at == bytes.size());
  } while (at < bytes.size());
  buffer.resize(maker.Length());
  return buffer;
}
