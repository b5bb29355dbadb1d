#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit {

// A handler of a controller as the widget events call it: with the controller and the event's
// value (a toggle's state, a slider's value, an input's text, nothing for a button).
template <class C>
using WidgetHandler = std::function<void(C&, const gui::WidgetValue&)>;

namespace detail {

template <class Arg>
bool CallWithValue(const gui::WidgetValue& value, auto&& call) {
  if constexpr (std::is_same_v<Arg, bool>) {
    if (const bool* b = std::get_if<bool>(&value)) return call(*b), true;
  } else if constexpr (std::is_arithmetic_v<Arg>) {
    if (const float* f = std::get_if<float>(&value)) return call(static_cast<Arg>(*f)), true;
  } else if constexpr (std::is_constructible_v<Arg, std::string_view>) {
    if (const auto* s = std::get_if<std::string_view>(&value)) return call(Arg(*s)), true;
  } else {
    static_assert(std::is_same_v<Arg, void>, "a handler takes a bool, a number or a text");
  }
  return false;
}

}  // namespace detail

// Calls a handler taking nothing, or the event's value. A value of another kind than the
// handler takes (a button's click for a handler of a toggle's state) does not call it.
template <class C, class... A>
void InvokeHandler(C& owner, void (C::*method)(A...), const gui::WidgetValue& value) {
  static_assert(sizeof...(A) <= 1, "a handler takes nothing or the event's value");
  if constexpr (sizeof...(A) == 0) {
    (void)value;
    (owner.*method)();
  } else {
    using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
    detail::CallWithValue<Arg>(value, [&](Arg v) { (owner.*method)(v); });
  }
}

// A handler taking nothing, or the event's value, as InvokeHandler calls it.
template <class C, class... A>
WidgetHandler<C> MakeHandler(void (C::*method)(A...)) {
  return [method](C& owner, const gui::WidgetValue& value) { InvokeHandler(owner, method, value); };
}

// A handler given a fixed parameter in place of the event's value, which is dropped.
template <class C, class P, class V>
WidgetHandler<C> MakeHandler(void (C::*method)(P), V parameter) {
  return [method, p = std::remove_cvref_t<P>(std::move(parameter))](
             C& owner, const gui::WidgetValue&) { (owner.*method)(p); };
}

}  // namespace orbit
