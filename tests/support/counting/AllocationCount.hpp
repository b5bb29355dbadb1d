#pragma once

#include <cstdint>

namespace orbit::alloc {

// Heap allocations this thread has made through operator new since it started. Linked into
// the binaries that count allocations (benchmarks, the util tests): they replace the global
// operator new with a counting one.
uint64_t AllocationCount();

}  // namespace orbit::alloc
