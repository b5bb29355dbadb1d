#pragma once

#include <cstddef>

namespace orbit::fuzz {

// While one is alive, the size of every heap allocation is seen: the largest is kept for the
// caller to judge once it knows what the allocations were for, and one above the hard limit
// ends the run at once with a message (and, under libFuzzer, a saved reproducer), before an
// absurd size can exhaust the machine. Allocations are seen through the sanitizer allocator's
// hook when built with ASan, else through a replaced operator new.
class AllocationCap {
 public:
  explicit AllocationCap(size_t hardLimit);
  ~AllocationCap();
  AllocationCap(const AllocationCap&) = delete;
  AllocationCap& operator=(const AllocationCap&) = delete;

  // The largest single allocation made while this was alive.
  size_t Largest() const;
};

// Bytes the heap holds right now (the sanitizer allocator's count, else what the replaced
// operator new handed out and not yet got back).
size_t LiveHeapBytes();

}  // namespace orbit::fuzz
