/*
 * Cuts an answer into its DocSum elements, front to back, and pairs each with the text of its
 * first Id element; IdOf searches only that element, so a later record's Id is never taken.
 */
#include "import/DocSumSplitter.h"

namespace {

constexpr std::string_view kDocSumStart = "<DocSum>";
constexpr std::string_view kDocSumEnd = "</DocSum>";
constexpr std::string_view kIdStart = "<Id>";
constexpr std::string_view kIdEnd = "</Id>";

std::string IdOf(std::string_view docSum)
{
  const std::size_t start = docSum.find(kIdStart);
  if (start == std::string_view::npos) {
    return {};
  }
  const std::size_t valueStart = start + kIdStart.size();
  // An Id start tag without its end tag gives "", the same as no Id at all.
  const std::size_t end = docSum.find(kIdEnd, valueStart);
  if (end == std::string_view::npos) {
    return {};
  }
  return std::string(docSum.substr(valueStart, end - valueStart));
}

}  // namespace

std::vector<DocSumPiece> SplitDocSums(std::string_view answer)
{
  std::vector<DocSumPiece> pieces;
  std::size_t start = answer.find(kDocSumStart);
  while (start != std::string_view::npos) {
    const std::size_t end = answer.find(kDocSumEnd, start + kDocSumStart.size());
    // Without an end tag the piece runs to the answer's end, and the next search from there ends
    // the loop.
    const std::size_t stop =
        end == std::string_view::npos ? answer.size() : end + kDocSumEnd.size();
    const std::string_view docSum = answer.substr(start, stop - start);
    pieces.push_back({IdOf(docSum), std::string(docSum)});
    start = answer.find(kDocSumStart, stop);
  }
  return pieces;
}
