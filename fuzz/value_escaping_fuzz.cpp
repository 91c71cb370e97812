// The command line's value escaper on arbitrary bytes: every step width the
// processor offers gives the text a plain byte-by-byte escaper gives.
#include "cli/ValueEscaping.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
  if (!condition)
    std::abort();
}

std::string ByteByByte(std::string_view value)
{
  std::string escaped;
  for (const char c : value) {
    const char letter = c == '\\' ? '\\' : c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : 0;
    if (letter != 0) {
      escaped += '\\';
      escaped += letter;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // A short input is repeated (as often as its first byte says, up to 8
  // times), so that the block writers see runs of blocks built from it.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string value;
  const std::size_t copies = size > 0 && size < 512 ? 1 + data[0] % 8 : 1;
  for (std::size_t i = 0; i < copies; ++i)
    value += input;
  const std::string expected = ByteByByte(value);
  using Width = CValueEscaper::Width;
  for (const Width width : {Width::Word, Width::Vector16, Width::Vector32, Width::Vector64}) {
    if (width > CValueEscaper::Widest())
      continue;
    std::string escaped;
    CValueEscaper(width).Write(
        value, [&](const char* bytes, std::size_t count) { escaped.append(bytes, count); });
    Require(escaped == expected);
  }
  return 0;
}
