#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCount.hpp"

namespace orbit::bench {

// Reports the heap allocations made between its construction and Report(), per iteration, as
// the benchmark's "allocs" counter.
class AllocationProbe {
 public:
  void Report(benchmark::State& state) const {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(alloc::AllocationCount() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  uint64_t start_ = alloc::AllocationCount();
};

}  // namespace orbit::bench
