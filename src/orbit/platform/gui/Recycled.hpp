#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace orbit::gui {

// An allocator that keeps the blocks it is given back (per thread and type) for the next
// request of one object: the components and states that every tree built and destroyed makes
// and drops again come from the same few blocks instead of the heap. The blocks are kept for
// the thread's life, as many as were once in use together.
template <class T>
struct Recycled {
  using value_type = T;

  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>&) {}  // NOLINT: rebinds implicitly, as allocators do

  T* allocate(size_t n) {
    std::vector<void*>& blocks = Blocks();
    if (n != 1 || blocks.empty()) return static_cast<T*>(::operator new(n * sizeof(T)));
    void* block = blocks.back();
    blocks.pop_back();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t n) {
    if (n != 1) return ::operator delete(block);
    Blocks().push_back(block);
  }

  template <class U>
  bool operator==(const Recycled<U>&) const {
    return true;
  }

 private:
  // Never destroyed: a block given back late in the thread's life still finds it.
  static std::vector<void*>& Blocks() {
    thread_local auto* blocks = new std::vector<void*>;
    return *blocks;
  }
};

}  // namespace orbit::gui
