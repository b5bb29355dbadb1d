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

// Bytes the heap holds right now (the sanitizer allocator's count, else what the replaced
// operator new handed out and not yet got back).
size_t LiveHeapBytes();

}  // namespace orbit::fuzz
