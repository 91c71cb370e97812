#include "bench/FloorRatio.h"
#include "bench/RepeatText.h"
#include "bench/TextSizes.h"
#include "record/ArticleRecord.h"
#include "import/ImportTools.h"
#include "import/RecordSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr double kMaxMedlineRatio = 3.0;

// Real exported records, repeated until the text reaches `size` bytes.
std::string MedlineText(std::size_t size)
{
  std::string records;
#ifdef LEXORIA_TEST_DATA_DIR
  for (const char* name :
       {"biopython_pubmed_result4.txt", "pybliographer_pubmed_7records_2001_UI.med",
        "rayyan_example1_10records_crlf.nbib", "synthesisr_PubMed_example_3records.txt",
        "zotero_MEDLINEnbib_case4_pmid25744111.txt"}) {
    std::ifstream file(std::string(LEXORIA_TEST_DATA_DIR "/medline/") + name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const char c : bytes)
      if (c != '\r')
        records += c;
    records += "\n\n";
  }
#endif
  if (records.size() < 16)
    records = "PMID- 1\nAU  - Smith J\nTI  - A title that\n      wraps.\nDP  - 2002\n\n";
  return RepeatToSize(records, size);
}

// One record whose abstract runs over as many continuation lines as it takes
// to make the text `size` bytes long.
std::string OneLongRecord(std::size_t size)
{
  std::string text = "PMID- 12345678\nTI  - A title that\n      wraps.\nDP  - 2002 Mar\n"
                     "AU  - van der Berg JH\nAU  - Smith J\nAB  - Background.";
  const std::string line = "\n      Patients (n = 120) were treated with 5 mg/kg for 12 weeks.";
  const std::string tail = "\nTA  - N Engl J Med\nVI  - 346\nIP  - 12\nPG  - 1-10\nLA  - eng\n";
  text.reserve(size);
  while (text.size() + line.size() + tail.size() < size)
    text += line;
  text += tail;
  text.append(size - std::min(size, text.size()), '\n');
  return text;
}

// The floor: one memchr pass that stops at every line feed, as any reader
// of the lines must. Args: bytes; 0 the exported records over and over, 1 one
// record of that size (the time per byte stays the same: linear).
void BM_ParseMedline(benchmark::State& state)
{
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string text = state.range(1) == 0 ? MedlineText(size) : OneLongRecord(size);
  const CImportTools tools;
  MeasureAgainstFloor(
      state, kMaxMedlineRatio, [&] { benchmark::DoNotOptimize(CountWithMemchr(text, '\n')); },
      [&] {
        CArticleRecord record;
        tools.ParseMedline(text, record, " and ");
        benchmark::DoNotOptimize(record);
      });
  CountTextBytes(state);
}
BENCHMARK(BM_ParseMedline)
    ->ArgsProduct({{128 << 10, 1 << 20, 8 << 20}, {0, 1}})
    ->ArgNames({"bytes", "one_record"})
    ->Unit(benchmark::kMillisecond);

// An exported file as the program reads it: its records counted, then each
// read in turn, as ParseMedline reads it alone, into the same record; the
// same floor.
void BM_ReadMedlineRecords(benchmark::State& state)
{
  const std::string text = MedlineText(static_cast<std::size_t>(state.range(0)));
  const CImportTools tools;
  MeasureAgainstFloor(
      state, kMaxMedlineRatio, [&] { benchmark::DoNotOptimize(CountWithMemchr(text, '\n')); },
      [&] {
        CMedlineRecordSource records(tools, text, " and ");
        benchmark::DoNotOptimize(records.Count());
        SourceRecord read;
        while (records.Next(read))
          benchmark::DoNotOptimize(read);
      });
  CountTextBytes(state);
}
BENCHMARK(BM_ReadMedlineRecords)->Apply(AtTextSizes);

void BM_CollectBetween(benchmark::State& state)
{
  const std::string text = MedlineText(static_cast<std::size_t>(state.range(0)));
  const CImportTools tools;
  for (auto _ : state)
    benchmark::DoNotOptimize(tools.CollectBetween(text, "AU  - ", "\n", " and "));
  CountTextBytes(state);
}
BENCHMARK(BM_CollectBetween)->Apply(AtTextSizes);

void BM_FormatAuthorList(benchmark::State& state)
{
  std::string authors;
  while (authors.size() < static_cast<std::size_t>(state.range(0)))
    authors += "van der Berg JH and ";
  const CImportTools tools;
  for (auto _ : state)
    benchmark::DoNotOptimize(tools.FormatAuthorList(authors, " and "));
  CountTextBytes(state);
}
BENCHMARK(BM_FormatAuthorList)->Apply(AtTextSizes);

}  // namespace
