#pragma once

#include <concepts>

namespace orbit {

// A widget handle tests false when absent and answers whether the host destroyed the object
// behind it, through a member IsDestroyed() or a free IsDestroyed(handle) found beside the
// handle type. Raw pointers to such objects qualify too.
template <class H>
concept TestsPresence = requires(const H& h) {
  static_cast<bool>(h);
};
template <class H>
concept AnswersDestroyed = requires(const H& h) {
  { h.IsDestroyed() } -> std::convertible_to<bool>;
};
template <class H>
concept HasFreeDestroyedTest = requires(const H& h) {
  { IsDestroyed(h) } -> std::convertible_to<bool>;
};
template <class H>
concept PointsToAnswering = requires(const H& h) {
  { h->IsDestroyed() } -> std::convertible_to<bool>;
};
template <class H>
concept WidgetHandle = TestsPresence<H> &&
    (AnswersDestroyed<H> || HasFreeDestroyedTest<H> || PointsToAnswering<H>);

// True when the handle is absent or its object has been destroyed.
template <WidgetHandle H>
bool IsNil(const H& h) {
  if (!static_cast<bool>(h)) return true;
  if constexpr (AnswersDestroyed<H>) {
    return h.IsDestroyed();
  } else if constexpr (HasFreeDestroyedTest<H>) {
    return IsDestroyed(h);
  } else {
    return h->IsDestroyed();
  }
}

template <WidgetHandle H>
bool IsValid(const H& h) {
  return !IsNil(h);
}

}  // namespace orbit
