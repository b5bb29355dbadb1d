#pragma once

#include <cstdint>
#include <string_view>

#include "orbit/util/TypeTag.hpp"

namespace orbit {

// A dispatcher key: a message identifier (number) or an event name (text); the number 1023 and
// the text "1023" are different keys. A name key only views its text.
class EventKey {
 public:
  constexpr EventKey(int64_t number) : number_(number) {}  // NOLINT: keys read naturally
  template <class E>
  requires std::is_enum_v<E>
  constexpr EventKey(E id) : number_(static_cast<int64_t>(id)) {}            // NOLINT
  constexpr EventKey(std::string_view name) : name_(name), isName_(true) {}  // NOLINT
  constexpr EventKey(const char* name) : name_(name), isName_(true) {}       // NOLINT

  constexpr bool IsName() const { return isName_; }
  constexpr int64_t Number() const { return number_; }
  constexpr std::string_view Name() const { return name_; }

 private:
  int64_t number_ = 0;
  std::string_view name_;
  bool isName_ = false;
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
  static EventArg Erased(const void* value, TypeTag type) {
    EventArg arg;
    arg.value_ = value;
    arg.type_ = type;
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
