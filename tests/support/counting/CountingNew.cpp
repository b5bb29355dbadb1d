#include "AllocationCount.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced allocation functions count per thread, so the count costs no atomic operation
// and a benchmark reads exactly what its own loop allocated. Every form is replaced, the
// nothrow ones included: a form left out would come from the sanitizer's runtime (the library
// sorts take their buffers with nothrow new) and its block would reach our free.

namespace {

thread_local uint64_t tAllocations = 0;
// The largest block any thread asked for: read by every allocation, written only by a new
// largest one (and a reset), so its cache line stays shared.
std::atomic<std::size_t> gLargest{0};

void NoteSize(std::size_t size) noexcept {
  std::size_t seen = gLargest.load(std::memory_order_relaxed);
  while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

void* TryAllocate(std::size_t size) noexcept {
  ++tAllocations;
  NoteSize(size);
  return std::malloc(size == 0 ? 1 : size);
}

void* TryAllocateAligned(std::size_t size, std::align_val_t align) noexcept {
  ++tAllocations;
  NoteSize(size);
  auto alignment = static_cast<std::size_t>(align);
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void* Allocate(std::size_t size) {
  if (void* p = TryAllocate(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (void* p = TryAllocateAligned(size, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace orbit::alloc {

uint64_t AllocationCount() {
  return tAllocations;
}

std::size_t LargestAllocation() {
  return gLargest.load(std::memory_order_relaxed);
}

void ResetLargestAllocation() {
  gLargest.store(0, std::memory_order_relaxed);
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
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return TryAllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return TryAllocateAligned(size, align);
}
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
