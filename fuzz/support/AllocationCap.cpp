/*
 * Watches heap requests through one of two back ends chosen at compile time, both of which pass
 * the requested size to Check. Constructing an AllocationCap clears the largest size and arms the
 * limit, and destroying it disarms. The state is shared by all instances, so caps must not
 * overlap: the end of an inner one would disarm the outer one too.
 */
#include "AllocationCap.hpp"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORBIT_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIT_FUZZ_ASAN 1
#endif
#endif

// An allocation hook can only reach global state: the armed limit and the largest size seen
// live here, for the one thread a fuzz target runs on. A limit of 0 means disarmed.
namespace {

size_t gLimit = 0;
size_t gLargest = 0;

void Check(size_t size) {
  if (gLimit == 0) return;
  if (size > gLargest) gLargest = size;
  if (size <= gLimit) return;
  size_t limit = gLimit;
  gLimit = 0;  // the report itself may allocate
  std::fprintf(stderr, "allocation of %zu bytes exceeds the hard cap of %zu bytes\n", size, limit);
  std::abort();
}

}  // namespace

#if ORBIT_FUZZ_ASAN

extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t size) {
  Check(size);
}
void OnFree(const volatile void*) {}  // the allocator wants both hooks
}  // namespace

namespace orbit::fuzz {
AllocationCap::AllocationCap(size_t hardLimit) {
  // Installed once, by the first cap, and left in place for the rest of the process; between caps
  // Check returns at once because the limit is 0.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (!installed) {
    std::fprintf(stderr, "cannot install the allocation hook\n");
    std::abort();
  }
  gLargest = 0;
  gLimit = hardLimit;
}
AllocationCap::~AllocationCap() {
  gLimit = 0;
}
size_t AllocationCap::Largest() const {
  return gLargest;
}
size_t LiveHeapBytes() {
  return __sanitizer_get_current_allocated_bytes();
}
}  // namespace orbit::fuzz

#else

namespace {
size_t gLive = 0;
}  // namespace

namespace orbit::fuzz {
AllocationCap::AllocationCap(size_t hardLimit) {
  gLargest = 0;
  gLimit = hardLimit;
}
AllocationCap::~AllocationCap() {
  gLimit = 0;
}
size_t AllocationCap::Largest() const {
  return gLargest;
}
size_t LiveHeapBytes() {
  return gLive;
}
}  // namespace orbit::fuzz

namespace {
void* Allocate(std::size_t size) {
  Check(size);
  // Asks for at least one byte, because malloc(0) may return null while operator new must return a
  // valid pointer.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    // Counts the usable size, not the requested one: Release can read the same figure from the
    // pointer alone, so the two sides cancel out.
    gLive += malloc_usable_size(p);
    return p;
  }
  throw std::bad_alloc();
}
void Release(void* p) {
  if (p == nullptr) return;
  // Must come before free, after which the block can no longer be measured.
  gLive -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
// The sized forms ignore the size, since Release measures the block itself.
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

#endif
