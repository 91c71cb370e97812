#pragma once

#include <cstddef>
#include <string_view>

// Where `search` first occurs in `text`, compared without case as
// single-byte text (A-Z and the letters of Windows-1252); npos when it does
// not occur, 0 when `search` is empty.
std::size_t FindNoCase(std::string_view text, std::string_view search);
