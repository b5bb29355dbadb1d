#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace orbit::gui {

// The children of an object, by slot index: the first few inside the list itself, more on the
// heap. Most objects of a prefab have at most kInline children, so building or cloning a tree
// allocates a child list only for the few that have more (a list's content). The same size as
// a std::vector of them.
class ChildList {
 public:
  static constexpr uint32_t kInline = 4;
  using iterator = uint32_t*;
  using const_iterator = const uint32_t*;

  ChildList() = default;
  ChildList(const ChildList& other) { Append(other); }
  ChildList& operator=(const ChildList& other) {
    if (this != &other) {
      clear();
      Append(other);
    }
    return *this;
  }
  ChildList(ChildList&& other) noexcept { Take(other); }
  ChildList& operator=(ChildList&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  ~ChildList() { Release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t* data() { return OnHeap() ? heap_ : inline_; }
  const uint32_t* data() const { return OnHeap() ? heap_ : inline_; }
  uint32_t& operator[](size_t i) { return data()[i]; }
  uint32_t operator[](size_t i) const { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  std::reverse_iterator<const_iterator> rbegin() const {
    return std::reverse_iterator<const_iterator>(end());
  }
  std::reverse_iterator<const_iterator> rend() const {
    return std::reverse_iterator<const_iterator>(begin());
  }

  void reserve(size_t count) {
    if (count <= capacity_) return;
    auto* grown = new uint32_t[count];
    std::copy(begin(), end(), grown);
    uint32_t size = size_;
    Release();
    heap_ = grown;
    size_ = size;
    capacity_ = static_cast<uint32_t>(count);
  }
  void push_back(uint32_t child) {
    if (size_ == capacity_) reserve(size_t{capacity_} * 2);
    data()[size_++] = child;
  }
  iterator erase(iterator at) {
    std::copy(at + 1, end(), at);
    --size_;
    return at;
  }
  // Keeps the storage, as a vector does.
  void clear() { size_ = 0; }

 private:
  bool OnHeap() const { return capacity_ > kInline; }
  void Append(const ChildList& other) {
    reserve(other.size_);
    std::copy(other.begin(), other.end(), data());
    size_ = other.size_;
  }
  void Take(ChildList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.OnHeap()) {
      heap_ = other.heap_;
    } else {
      std::copy(other.inline_, other.inline_ + other.size_, inline_);
    }
    other.size_ = 0;
    other.capacity_ = kInline;
  }
  void Release() {
    if (OnHeap()) delete[] heap_;
    size_ = 0;
    capacity_ = kInline;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;  // more than kInline: on the heap
  union {
    uint32_t inline_[kInline];
    uint32_t* heap_;
  };
};

}  // namespace orbit::gui
