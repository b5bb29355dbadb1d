#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit {

// Every call the headless host receives, one line each ("EntityManager.GetLivedNum()"), in
// order: tests assert on it and the lobby shell prints it.
class HostJournal {
 public:
  void Record(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  bool Contains(std::string_view line) const {
    for (const auto& l : lines_) {
      if (l == line) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace orbit
