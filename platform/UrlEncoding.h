#pragma once

#include <string>
#include <string_view>

// `bytes` with every byte percent-encoded (%XX, upper-case hex) except the
// unreserved ASCII characters (letters, digits, "-._~") and those in `keep`.
// Bytes are taken as they are; no character-set conversion is made.
std::string PercentEncode(std::string_view bytes, std::string_view keep = {});

// The printable ASCII characters other than the blank: what a URL may carry
// as it stands.
std::string_view PrintableUrlCharacters();
