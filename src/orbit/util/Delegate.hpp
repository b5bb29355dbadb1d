#pragma once

#include <type_traits>

#include "orbit/util/EventArg.hpp"

namespace orbit {

namespace detail {

template <class F>
struct CallableTraits;
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> {
  using Args = std::tuple<A...>;
  using Class = C;
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> {
  using Args = std::tuple<A...>;
  using Class = C;
};

// Calls f with what its parameter list asks for: nothing, the EventArg itself, the concrete
// value (skipped when the fired value is of another type), and optionally the key after it.
template <class Args, class Call>
void Invoke(EventArg arg, const EventKey& key, Call&& call) {
  constexpr size_t n = std::tuple_size_v<Args>;
  if constexpr (n == 0) {
    call();
  } else {
    using First = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
    if constexpr (std::is_same_v<First, EventArg>) {
      if constexpr (n == 1)
        call(arg);
      else
        call(arg, key);
    } else {
      // A typed value is never null (EventArg keeps that), so the type is the one check.
      if (arg.Type() != TypeTagOf<First>()) return;
      const First& value = *static_cast<const First*>(arg.Raw());
      if constexpr (n == 1)
        call(value);
      else
        call(value, key);
    }
  }
}

}  // namespace detail

// A callback as two words, like EnTT's delegate: a generated thunk per bound function and the
// instance it is bound to (the sender). Two delegates are equal when both match; SameFunction
// ignores the instance, which is what Off needs.
class Delegate {
 public:
  // The fired value travels by value (two words in registers), the key by reference: most
  // subscribers never read it.
  using Thunk = void (*)(void* instance, EventArg arg, const EventKey& key);

  Delegate() = default;

  // A free function: f(), f(const T&), f(const T&, EventKey), f(const EventArg&[, EventKey]).
  template <auto Fn>
  static Delegate Bind() {
    return Delegate(
        [](void*, EventArg arg, const EventKey& key) {
          using Args = typename detail::CallableTraits<decltype(Fn)>::Args;
          detail::Invoke<Args>(arg, key, [](auto&&... a) { Fn(a...); });
        },
        nullptr);
  }

  // A member function on an instance (the sender), with the same parameter forms. The
  // instance is converted to the method's own class before it is erased, so a base-class
  // method bound through a derived pointer gets the right object, and the thunk depends on
  // the method alone: Off finds it whatever pointer type the caller holds.
  template <auto Method, class C>
  static Delegate Bind(C* instance) {
    using Class = typename detail::CallableTraits<decltype(Method)>::Class;
    const Class* self = instance;
    return Delegate(&MethodThunk<Method>, const_cast<void*>(static_cast<const void*>(self)));
  }

  // A callable object by address (a lambda kept by the caller); its identity is its address.
  template <class F>
  static Delegate Of(F* callable) {
    return Delegate(
        [](void* self, EventArg arg, const EventKey& key) {
          using Traits = detail::CallableTraits<decltype(&F::operator())>;
          auto* f = static_cast<F*>(self);
          detail::Invoke<typename Traits::Args>(arg, key, [f](auto&&... a) { (*f)(a...); });
        },
        static_cast<void*>(callable));
  }

  void operator()(EventArg arg, const EventKey& key) const { thunk_(instance_, arg, key); }
  explicit operator bool() const { return thunk_ != nullptr; }
  bool SameFunction(const Delegate& o) const { return thunk_ == o.thunk_; }
  bool operator==(const Delegate& o) const = default;
  void* Instance() const { return instance_; }

 private:
  Delegate(Thunk thunk, void* instance) : thunk_(thunk), instance_(instance) {}

  template <auto Method>
  static void MethodThunk(void* self, EventArg arg, const EventKey& key) {
    using Traits = detail::CallableTraits<decltype(Method)>;
    auto* obj = static_cast<typename Traits::Class*>(self);
    detail::Invoke<typename Traits::Args>(arg, key, [obj](auto&&... a) { (obj->*Method)(a...); });
  }

  Thunk thunk_ = nullptr;
  void* instance_ = nullptr;
};

}  // namespace orbit
