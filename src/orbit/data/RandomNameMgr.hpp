#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orbit {

class Clock;

// Random nicknames from the nickname table, and the blocked-word check of a chosen name. Both
// read the compiled tables in place: starting up copies nothing (the nickname table holds
// tens of thousands of rows, and a runtime starts often in tests and fuzzing).
class RandomNameMgr {
 public:
  explicit RandomNameMgr(const Clock& clock);

  // A whole nickname of the pool; the generator is seeded from the clock before every pick, so
  // two picks within one second give the same name. Absent when the pool is empty.
  std::optional<std::string_view> GetRandomName() const;
  // False when the name equals a blocked word as a whole text (exact, case as written).
  bool IsNameVaild(std::string_view name) const;

  // The pool: the name1 of every nickname row that has one, in table order.
  size_t PoolSize() const;
  std::string_view PoolName(size_t position) const;  // position < PoolSize()

 private:
  const Clock& clock_;
};

}  // namespace orbit
