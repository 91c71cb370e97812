#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <string>

// The processor time this thread has used, kernel time included, in
// seconds: unlike the wall clock it does not count the time other processes
// on a busy machine take.
inline double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times the floor (the least any way of doing the job must cost) and the
// subject one after the other in every iteration, and reports both and the
// subject's cost as a multiple of the floor. Above `maxRatio` the benchmark
// ends with an error, so the run shows the goal missed.
template <class Floor, class Subject>
void MeasureAgainstFloor(benchmark::State& state, double maxRatio, Floor floor, Subject subject)
{
  // Once untimed, so that neither pays for memory touched the first time.
  floor();
  subject();
  double floorSeconds = 0;
  double subjectSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    floor();
    const double middle = ThreadSeconds();
    subject();
    subjectSeconds += ThreadSeconds() - middle;
    floorSeconds += middle - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double ratio = subjectSeconds / floorSeconds;
  state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
  state.counters["subject_ms"] = subjectSeconds / iterations * 1e3;
  state.counters["ratio"] = ratio;
  state.counters["max_ratio"] = maxRatio;
  // Google Benchmark tries a few iterations first; those are too short to judge.
  const bool conclusive = floorSeconds + subjectSeconds >= 0.05;
  if (conclusive && ratio > maxRatio)
    state.SkipWithError(("ratio " + std::to_string(ratio) + " above " + std::to_string(maxRatio) +
                         " (floor " + std::to_string(floorSeconds / iterations * 1e3) +
                         " ms, subject " + std::to_string(subjectSeconds / iterations * 1e3) +
                         " ms)")
                            .c_str());
}

// The bytes of `text` that equal `c`, counted with memchr: one pass
// that stops at each of them, as a parser looking for them must.
inline std::size_t CountWithMemchr(const std::string& text, char c)
{
  std::size_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (const void* found = std::memchr(at, c, static_cast<std::size_t>(end - at))) {
    ++count;
    at = static_cast<const char*>(found) + 1;
  }
  return count;
}
