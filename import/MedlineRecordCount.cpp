#include "import/MedlineRecords.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Width = CByteStops::Width;

constexpr std::string_view kRecordLine = "PMID- ";
constexpr std::string_view kFedRecordLine = "\nPMID- ";

// How many of the places `candidates` marks (bit i: text[from + i]) begin
// kFedRecordLine.
inline std::size_t FedRecordLinesAt(std::string_view text, std::size_t from,
                                    std::uint64_t candidates)
{
  std::size_t count = 0;
  for (; candidates != 0; candidates &= candidates - 1)
    count += text.substr(from + static_cast<std::size_t>(std::countr_zero(candidates)),
                         kFedRecordLine.size()) == kFedRecordLine;
  return count;
}

// A line feed followed by a 'P' is rare: only such pairs, found a vector of
// bytes at a time, are looked at closer. Each width counts the record lines
// that begin before the end of its last full step and moves `from` there.
#if defined(__x86_64__)

std::size_t CountIn16(std::string_view text, std::size_t& from)
{
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i p = _mm_set1_epi8('P');
  const auto load = [&](std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
  };
  std::size_t count = 0;
  for (; from + 16 < text.size(); from += 16) {
    const __m128i pairs =
        _mm_and_si128(_mm_cmpeq_epi8(load(from), feed), _mm_cmpeq_epi8(load(from + 1), p));
    if (const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(pairs)); bits != 0)
      count += FedRecordLinesAt(text, from, bits);
  }
  return count;
}

__attribute__((target("avx2"))) std::size_t CountIn32(std::string_view text, std::size_t& from)
{
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i p = _mm256_set1_epi8('P');
  std::size_t count = 0;
  for (; from + 32 < text.size(); from += 32) {
    const char* at = text.data() + from;
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i pairs =
        _mm256_and_si256(_mm256_cmpeq_epi8(here, feed), _mm256_cmpeq_epi8(next, p));
    if (const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(pairs)); bits != 0)
      count += FedRecordLinesAt(text, from, bits);
  }
  return count;
}

__attribute__((target("avx512f,avx512bw"))) std::size_t CountIn64(std::string_view text,
                                                                  std::size_t& from)
{
  const __m512i feed = _mm512_set1_epi8('\n');
  const __m512i p = _mm512_set1_epi8('P');
  std::size_t count = 0;
  for (; from + 64 < text.size(); from += 64) {
    const char* at = text.data() + from;
    const __mmask64 pairs = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), feed) &
                            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + 1), p);
    if (pairs != 0)
      count += FedRecordLinesAt(text, from, pairs);
  }
  return count;
}

#endif

// How often kFedRecordLine occurs in `text`.
std::size_t CountFedRecordLines(std::string_view text, Width width)
{
  std::size_t count = 0;
  std::size_t from = 0;
#if defined(__x86_64__)
  switch (width) {
  case Width::Vector64:
    count += CountIn64(text, from);
    break;
  case Width::Vector32:
    count += CountIn32(text, from);
    break;
  case Width::Vector16:
    count += CountIn16(text, from);
    break;
  case Width::Byte:
    break;
  }
#else
  (void)width;
#endif
  for (from = text.find(kFedRecordLine, from); from != std::string_view::npos;
       from = text.find(kFedRecordLine, from + 1))
    ++count;
  return count;
}

}  // namespace

std::size_t CountMedlineRecords(std::string_view text, Width width)
{
  // Every line that starts with "PMID- " begins a record, the first line
  // too; text before the first such line belongs to it, and a text without
  // any is one record.
  const std::size_t recordLines =
      static_cast<std::size_t>(text.substr(0, kRecordLine.size()) == kRecordLine) +
      CountFedRecordLines(text, width);
  return recordLines == 0 ? 1 : recordLines;
}
