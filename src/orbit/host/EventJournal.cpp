/*
 * Records named events in the journal, reducing each argument to a small set of value types.
 */
#include "orbit/host/EventJournal.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbit::host {

namespace {

// Writes `out` only on a match, so a chain of failed attempts leaves it untouched.
template <class T>
bool Whole(const EventArg& arg, EventValue& out) {
  const T* value = arg.Get<T>();
  if (value == nullptr) return false;
  out = static_cast<int64_t>(*value);
  return true;
}

}  // namespace

EventValue EventJournal::ValueOf(const EventArg& arg) {
  EventValue value;
  if (!arg.HasValue()) return value;
  if (const bool* b = arg.Get<bool>()) return *b;
  if (Whole<int32_t>(arg, value) || Whole<uint32_t>(arg, value) || Whole<int64_t>(arg, value) ||
      Whole<uint64_t>(arg, value) || Whole<int16_t>(arg, value) || Whole<uint16_t>(arg, value) ||
      Whole<uint8_t>(arg, value)) {
    return value;
  }
  if (const double* d = arg.Get<double>()) return *d;
  if (const float* f = arg.Get<float>()) return static_cast<double>(*f);
  // Text is copied into the value, so the record does not depend on the argument's storage.
  if (const std::string* s = arg.Get<std::string>()) return *s;
  if (const std::string_view* v = arg.Get<std::string_view>()) return std::string(*v);
  // Marks an argument of another type, distinct from the default value returned for no argument.
  return OtherValue{};
}

void EventJournal::OnFire(EventKey key, EventArg arg) {
  // Events whose key is not a name are left out.
  if (journal_ == nullptr || !key.IsName()) return;
  journal_->Add(EventRecord{std::string(key.Name()), ValueOf(arg)});
}

}  // namespace orbit::host
