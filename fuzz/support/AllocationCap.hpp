#pragma once

#include <cstddef>

namespace orbit::fuzz {

// While one is alive, a single heap allocation larger than its limit ends the run with a
// message (and, under libFuzzer, a saved reproducer). Allocations are seen through the
// sanitizer allocator's hook when built with ASan, else through a replaced operator new.
class AllocationCap {
 public:
  explicit AllocationCap(size_t limit);
  ~AllocationCap();
  AllocationCap(const AllocationCap&) = delete;
  AllocationCap& operator=(const AllocationCap&) = delete;
};

}  // namespace orbit::fuzz
