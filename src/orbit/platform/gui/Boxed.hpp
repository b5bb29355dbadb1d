#pragma once

#include <new>
#include <utility>

#include "orbit/platform/gui/Recycled.hpp"

namespace orbit::gui {

// An optional value kept on the heap: an object holds only the components it has, so objects
// stay small and a long list of rows stays in cache. Copies are deep.
// The storage comes from Recycled blocks: building a tree, cloning a row and destroying them
// again reuse the same few blocks instead of asking the heap for each component.
template <class T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(const Boxed& other) : value_(other.value_ ? Make(*other.value_) : nullptr) {}
  Boxed& operator=(const Boxed& other) {
    if (this != &other) {
      T* copy = other.value_ ? Make(*other.value_) : nullptr;
      Drop(value_);
      value_ = copy;
    }
    return *this;
  }
  Boxed(Boxed&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
  Boxed& operator=(Boxed&& other) noexcept {
    if (this != &other) {
      Drop(value_);
      value_ = std::exchange(other.value_, nullptr);
    }
    return *this;
  }
  ~Boxed() { Drop(value_); }

  T& emplace() {
    T* made = Make();
    Drop(value_);
    value_ = made;
    return *value_;
  }
  void reset() { Drop(std::exchange(value_, nullptr)); }
  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return value_ != nullptr; }
  T* get() const { return value_; }
  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 private:
  template <class... A>
  static T* Make(A&&... args) {
    Recycled<T> blocks;
    T* block = blocks.allocate(1);
    try {
      return new (block) T(std::forward<A>(args)...);
    } catch (...) {
      blocks.deallocate(block, 1);
      throw;
    }
  }
  static void Drop(T* value) {
    if (value == nullptr) return;
    value->~T();
    Recycled<T>().deallocate(value, 1);
  }

  T* value_ = nullptr;
};

}  // namespace orbit::gui
