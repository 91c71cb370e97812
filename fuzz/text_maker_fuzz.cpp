// Text made of arbitrary bytes arriving in pieces, with every step width the
// processor offers, against a plain byte-by-byte reference. The first byte
// of the input sets the piece size.
#include "import/TextMaker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string PlainText(const std::string& bytes)
{
  std::string text;
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\0'; ++at)
    if (bytes[at] != '\r' || at + 1 == bytes.size() || bytes[at + 1] != '\n')
      text += bytes[at];
  return text;
}

std::string MadeText(const std::string& bytes, std::size_t piece, CTextMaker::Width width)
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::size_t piece = 1 + std::size_t{data[0]} * 3;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string expected = PlainText(bytes);
  for (const CTextMaker::Width width :
       {CTextMaker::Width::Byte, CTextMaker::Width::Vector32, CTextMaker::Width::Vector64}) {
    if (width > CTextMaker::Widest())
      break;
    if (MadeText(bytes, piece, width) != expected)
      __builtin_trap();
  }
  return 0;
}
