#include "import/MedlineRecords.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kRecordLine = "PMID- ";
constexpr std::string_view kFedRecordLine = "\nPMID- ";

// How often kFedRecordLine occurs in `text`.
std::size_t CountFedRecordLines(std::string_view text)
{
  std::size_t count = 0;
  std::size_t from = 0;
#if defined(__SSE2__)
  // A line feed followed by a 'P' is rare: only such pairs, found 16 bytes
  // at a time, are looked at closer.
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i p = _mm_set1_epi8('P');
  const auto load = [&](std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
  };
  for (; from + 16 < text.size(); from += 16) {
    const __m128i pairs =
        _mm_and_si128(_mm_cmpeq_epi8(load(from), feed), _mm_cmpeq_epi8(load(from + 1), p));
    for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(pairs)); bits != 0; bits &= bits - 1)
      count += text.substr(from + static_cast<std::size_t>(__builtin_ctz(bits)),
                           kFedRecordLine.size()) == kFedRecordLine;
  }
#endif
  for (from = text.find(kFedRecordLine, from); from != std::string_view::npos;
       from = text.find(kFedRecordLine, from + 1))
    ++count;
  return count;
}

}  // namespace

std::size_t CountMedlineRecords(std::string_view text)
{
  // Every line that starts with "PMID- " begins a record, the first line
  // too; text before the first such line belongs to it, and a text without
  // any is one record.
  const std::size_t recordLines =
      static_cast<std::size_t>(text.substr(0, kRecordLine.size()) == kRecordLine) +
      CountFedRecordLines(text);
  return recordLines == 0 ? 1 : recordLines;
}
