#pragma once

#include <benchmark/benchmark.h>

// The text sizes a one-pass job is timed at: from 128 KiB to 8 MiB its time
// per byte stays the same when it is linear.
inline void AtTextSizes(benchmark::internal::Benchmark* bench)
{
  bench->Arg(128 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
}

// Reports the bytes of the argument's text handled per second.
inline void CountTextBytes(benchmark::State& state)
{
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
