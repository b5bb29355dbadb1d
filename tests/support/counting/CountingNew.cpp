/*
 * Replaces the global allocation operators with ones built on malloc and aligned_alloc that bump a
 * per-thread counter. The replaced forms of new funnel into two helpers, one plain and one for
 * over-aligned types, and AllocationCount reads the counter. Deleting leaves the count alone, so
 * it is a running total and callers compare two readings.
 */
#include "AllocationCount.hpp"

#include <cstdlib>
#include <new>

// The replaced allocation functions count per thread, so the count costs no atomic operation
// and a benchmark reads exactly what its own loop allocated.

namespace {

thread_local uint64_t tAllocations = 0;

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that ends in bad_alloc counts too.
  ++tAllocations;
  // malloc(0) may return null, which would look like a failure, while operator new must return a
  // non-null pointer even for size 0.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++tAllocations;
  auto alignment = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc may require: size 20 at alignment
  // 16 gives (20 + 15) / 16 * 16 = 32. Size 0 rounds to 0 and is replaced by one alignment unit
  // below.
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace orbit::alloc {

uint64_t AllocationCount() {
  return tAllocations;
}

}  // namespace orbit::alloc

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is both released with free, so the delete forms need
// neither the size nor the alignment.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
