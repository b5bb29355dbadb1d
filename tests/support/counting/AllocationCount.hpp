#pragma once

#include <cstddef>
#include <cstdint>

namespace orbit::alloc {

// Heap allocations this thread has made through operator new since it started. Linked into
// the binaries that count allocations (benchmarks, the util tests): they replace the global
// operator new with a counting one.
uint64_t AllocationCount();

// The largest single block any thread has asked operator new for since the last reset (or the
// start): what a buffer sized from outside input would show, whichever thread made it.
std::size_t LargestAllocation();
void ResetLargestAllocation();

}  // namespace orbit::alloc
