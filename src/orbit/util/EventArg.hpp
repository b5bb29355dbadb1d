#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "orbit/util/EventNames.hpp"
#include "orbit/util/TypeTag.hpp"

namespace orbit {

// A dispatcher key: a message identifier (number) or an event name (text); the number 1023 and
// the text "1023" are different keys. A name key only views its text; a name of the known set
// (kEventNames) also carries its index there. Two words, so a key travels in registers.
class EventKey {
 public:
  constexpr EventKey(int64_t number) : value_(static_cast<uint64_t>(number)) {}  // NOLINT
  template <class E>
  requires std::is_enum_v<E>
  constexpr EventKey(E id) : EventKey(static_cast<int64_t>(id)) {}  // NOLINT
  constexpr EventKey(std::string_view name)                         // NOLINT: keys read naturally
      : name_(name.data() != nullptr ? name.data() : ""),
        value_(static_cast<uint32_t>(name.size()) | static_cast<uint64_t>(EventNameIndex(name) + 1)
                                                        << 32) {}
  // A literal is interned while compiling.
  template <size_t N>
  consteval EventKey(const char (&name)[N]) : EventKey(std::string_view(name)) {}  // NOLINT
  template <class P>
  requires std::is_same_v<P, const char*>
  constexpr EventKey(P name) : EventKey(std::string_view(name)) {}  // NOLINT

  constexpr bool IsName() const { return name_ != nullptr; }
  constexpr int64_t Number() const { return IsName() ? 0 : static_cast<int64_t>(value_); }
  constexpr std::string_view Name() const {
    return IsName() ? std::string_view(name_, static_cast<uint32_t>(value_)) : std::string_view();
  }
  // The name's index in kEventNames, or -1 (also for a number).
  constexpr int32_t NameIndex() const {
    return IsName() ? static_cast<int32_t>(value_ >> 32) - 1 : -1;
  }

 private:
  const char* name_ = nullptr;  // null for a number
  uint64_t value_ = 0;          // the number, or the name's size and 1 + its index
};

// The fired value, viewed: a message record, a flag, a number, or nothing. It points at the
// firer's value for the duration of the firing; nothing is copied per subscriber.
class EventArg {
 public:
  EventArg() = default;
  template <class T>
  static EventArg Of(const T& value) {
    EventArg arg;
    arg.value_ = &value;
    arg.type_ = TypeTagOf<T>();
    return arg;
  }
  // A null value is an absent one, whatever the type: a typed value is never null.
  static EventArg Erased(const void* value, TypeTag type) {
    EventArg arg;
    arg.value_ = value;
    arg.type_ = value != nullptr ? type : nullptr;
    return arg;
  }

  bool HasValue() const { return value_ != nullptr; }
  template <class T>
  const T* Get() const {
    return type_ == TypeTagOf<T>() ? static_cast<const T*>(value_) : nullptr;
  }
  const void* Raw() const { return value_; }
  TypeTag Type() const { return type_; }

 private:
  const void* value_ = nullptr;
  TypeTag type_ = nullptr;
};

}  // namespace orbit
