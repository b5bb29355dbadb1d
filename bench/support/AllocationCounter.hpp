#pragma once

#include <cstdint>

namespace orbit::bench {

// Heap allocations this thread has made through operator new since it started. Linked into
// every benchmark, which replaces the global operator new to count them.
uint64_t AllocationCount();

}  // namespace orbit::bench
