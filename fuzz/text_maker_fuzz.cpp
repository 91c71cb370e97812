// Text made of arbitrary bytes arriving in pieces, with every step width the
// processor offers, against a plain byte-by-byte reference. The first byte
// of the input sets the piece size.
#include "import/TextMaker.h"
#include "tests/support/TextMakerReference.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::size_t piece = 1 + std::size_t{data[0]} * 3;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string expected = PlainText(bytes);
  for (const CTextMaker::Width width : {CTextMaker::Width::Byte, CTextMaker::Width::Vector16,
                                        CTextMaker::Width::Vector32, CTextMaker::Width::Vector64}) {
    if (width > CTextMaker::Widest())
      break;
    if (TextInPieces(bytes, piece, width) != expected)
      __builtin_trap();
  }
  return 0;
}
