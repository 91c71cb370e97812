/*
 * Percent-encodes byte strings through QByteArray::toPercentEncoding, which always encodes '%'. A
 * '%' listed in `keep` is therefore kept by splitting the input around each one.
 */
#include "platform/UrlEncoding.h"

#include <QByteArray>

namespace {

std::string EncodePiece(std::string_view bytes, const QByteArray& keep)
{
  const QByteArray raw =
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return raw.toPercentEncoding(keep).toStdString();
}

}  // namespace

std::string PercentEncode(std::string_view bytes, std::string_view keep)
{
  const QByteArray kept(keep.data(), static_cast<qsizetype>(keep.size()));
  // Without '%' in `keep`, one call to Qt suffices.
  if (keep.find('%') == std::string_view::npos) {
    return EncodePiece(bytes, kept);
  }
  // Qt always encodes the percent sign itself, so a kept one joins the
  // pieces between them.
  std::string encoded;
  std::size_t start = 0;
  while (true) {
    // For example, "a b%20" with keep "%" encodes "a b" to "a%20b", appends '%', then encodes
    // "20", giving "a%20b%20". Once no '%' remains, `percent` is npos and substr takes the rest.
    const std::size_t percent = bytes.find('%', start);
    encoded += EncodePiece(bytes.substr(start, percent - start), kept);
    if (percent == std::string_view::npos) {
      return encoded;
    }
    encoded += '%';
    start = percent + 1;
  }
}

std::string_view PrintableUrlCharacters()
{
  // Every printable ASCII character from '!' to '~', the space excluded; passed as `keep`, it
  // leaves all of them unencoded.
  static constexpr std::string_view kPrintable =
      "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
      "abcdefghijklmnopqrstuvwxyz{|}~";
  return kPrintable;
}
