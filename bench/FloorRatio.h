#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

// Times the floor (the least any way of doing the job must cost) and the
// subject one after the other in every iteration, and reports both and the
// subject's cost as a multiple of the floor. Above `maxRatio` the benchmark
// ends with an error, so the run shows the goal missed.
template <class Floor, class Subject>
void MeasureAgainstFloor(benchmark::State& state, double maxRatio, Floor floor, Subject subject)
{
  using Clock = std::chrono::steady_clock;
  double floorSeconds = 0;
  double subjectSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    floor();
    const Clock::time_point middle = Clock::now();
    subject();
    subjectSeconds += std::chrono::duration<double>(Clock::now() - middle).count();
    floorSeconds += std::chrono::duration<double>(middle - start).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double ratio = subjectSeconds / floorSeconds;
  state.counters["floor_ms"] = floorSeconds / iterations * 1e3;
  state.counters["subject_ms"] = subjectSeconds / iterations * 1e3;
  state.counters["ratio"] = ratio;
  state.counters["max_ratio"] = maxRatio;
  if (ratio > maxRatio)
    state.SkipWithError(("ratio " + std::to_string(ratio) + " above " + std::to_string(maxRatio))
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
