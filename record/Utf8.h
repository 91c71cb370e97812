#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing UTF-8, for every folder that looks at characters
// rather than bytes.

// One character of UTF-8 text.
struct Utf8Char {
  char32_t code = 0;       // 0 for a byte that starts no valid sequence
  std::size_t length = 1;  // bytes; 1 for a byte that starts no valid sequence
  bool valid = false;
};

// The character that starts at `at` (< text.size()). A sequence that is cut
// off or broken, an overlong form, a surrogate or a value beyond U+10FFFF is
// not UTF-8: its first byte is returned as an invalid one-byte character.
Utf8Char DecodeUtf8At(std::string_view text, std::size_t at);

// Appends `code` (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// True for the bytes that continue a UTF-8 sequence (10xxxxxx).
constexpr bool IsUtf8Continuation(unsigned char byte)
{
  return (byte & 0xC0) == 0x80;
}
