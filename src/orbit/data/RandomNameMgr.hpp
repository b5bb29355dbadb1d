#pragma once

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orbit {

class Clock;

// Random nicknames from the nickname table, and the blocked-word check of a chosen name.
class RandomNameMgr {
 public:
  explicit RandomNameMgr(const Clock& clock);

  // A whole nickname of the pool; the generator is seeded from the clock before every pick, so
  // two picks within one second give the same name. Absent when the pool is empty.
  std::optional<std::string_view> GetRandomName() const;
  // False when the name equals a blocked word as a whole text (exact, case as written).
  bool IsNameVaild(std::string_view name) const;

  const std::vector<std::string_view>& NamePool() const { return _name1List; }

 private:
  const Clock& clock_;
  std::vector<std::string_view> _name1List;
  std::unordered_set<std::string_view> blockedWords_;
};

}  // namespace orbit
