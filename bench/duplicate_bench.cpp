#include "bench/FloorRatio.h"
#include "bench/RepeatText.h"
#include "core/TargetArticles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr std::size_t kTargetSize = 10 << 20;

// A bibliography of entries that name PMIDs and DOIs, none of them the one
// looked for, so that every check reads the whole target.
std::string TargetText()
{
  std::string entries;
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(31000000 + i * 7919);
    entries += "@article{Smith2020" + n +
               ",\n  author = {Smith, J and Doe, A},\n"
               "  title = {A study of things, number " +
               n +
               "},\n"
               "  journal = {J Biol}, year = {2020}, pmid = {" +
               n +
               "},\n"
               "  url = {http://dx.doi.org/10.1016/j.biol.2020." +
               n + "}\n}\n\n";
  }
  return RepeatToSize(entries, kTargetSize);
}

// The floor: one pass over the same bytes that looks at each of them.
void BM_TargetScanFloor(benchmark::State& state)
{
  const std::string text = TargetText();
  for (auto _ : state)
    benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\x01'));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_TargetScanFloor)->Unit(benchmark::kMillisecond);

// One record's check: its PMID and its DOI, neither in the 10 MB target.
void BM_DuplicateCheck(benchmark::State& state)
{
  const CTargetArticles target(TargetText());
  for (auto _ : state)
    benchmark::DoNotOptimize(target.Holds("39999999", "10.1056/NEJMoa2034577"));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(kTargetSize));
}
BENCHMARK(BM_DuplicateCheck)->Unit(benchmark::kMillisecond);

// The same check against the floor in the same run: it may cost no more than
// one plain pass over the target's bytes. The DOI is looked for in another
// case than the target's DOIs are written in, as DOIs may be.
void BM_DuplicateCheckAgainstFloor(benchmark::State& state)
{
  const std::string text = TargetText();
  const CTargetArticles target(text);
  MeasureAgainstFloor(
      state, 1.0,
      [&text] { benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\x01')); },
      [&target] { benchmark::DoNotOptimize(target.Holds("39999999", "10.1016/J.BIOL.2020.9")); });
}
BENCHMARK(BM_DuplicateCheckAgainstFloor)->Unit(benchmark::kMillisecond);

// A run's whole cost: reading the 10 MB target once and checking one record.
void BM_DuplicateCheckWithRead(benchmark::State& state)
{
  char path[] = "/tmp/lexoria-duplicate-benchXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fd);
  std::ofstream(path, std::ios::binary) << TargetText();
  for (auto _ : state) {
    const CTargetArticles target = CTargetArticles::Read(path);
    benchmark::DoNotOptimize(target.Holds("39999999", "10.1056/NEJMoa2034577"));
  }
  std::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(kTargetSize));
}
BENCHMARK(BM_DuplicateCheckWithRead)->Unit(benchmark::kMillisecond);

}  // namespace
