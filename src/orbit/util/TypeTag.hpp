#pragma once

namespace orbit {

// A unique address per type: identifies the concrete type behind a type-erased pointer
// without RTTI.
using TypeTag = const void*;

namespace detail {
template <class T>
struct TypeTagHolder {
  static constexpr char kTag = 0;
};
}  // namespace detail

template <class T>
constexpr TypeTag TypeTagOf() {
  return &detail::TypeTagHolder<T>::kTag;
}

}  // namespace orbit
