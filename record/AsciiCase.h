#pragma once

#include <cstddef>
#include <string_view>

// Case for the letters A-Z only: every other byte, those of UTF-8 sequences
// among them, stands for itself, whatever the locale.
constexpr char LowerAscii(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualAsciiNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i]))
      return false;
  return true;
}
