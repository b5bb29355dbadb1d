#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCount.hpp"

namespace orbit::bench {

// Reports the heap allocations made since `start` (an earlier alloc::AllocationCount()), per
// iteration, as the benchmark's "allocs" counter, which scripts/bench.sh reads.
inline void ReportAllocations(benchmark::State& state, uint64_t start) {
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(alloc::AllocationCount() - start), benchmark::Counter::kAvgIterations);
}

// The same from its construction to Report().
class AllocationProbe {
 public:
  void Report(benchmark::State& state) const { ReportAllocations(state, start_); }

 private:
  uint64_t start_ = alloc::AllocationCount();
};

}  // namespace orbit::bench
