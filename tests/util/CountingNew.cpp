// Replaces the global operator new of this test binary so tests can count allocations.
#include <cstdlib>
#include <new>

#include "AllocationCounter.hpp"

namespace {
thread_local size_t gAllocations = 0;
}

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orbit::testing {
AllocationCounter::AllocationCounter() : start_(gAllocations) {}
AllocationCounter::~AllocationCounter() = default;
size_t AllocationCounter::Count() const {
  return gAllocations - start_;
}
}  // namespace orbit::testing
