#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/text/NumberText.hpp"

namespace orbit {

// Every call the headless host receives, one line each ("EntityManager.GetLivedNum()"), in
// order: tests assert on it and the lobby shell prints it.
class HostJournal {
 public:
  void Record(std::string line) { lines_.push_back(std::move(line)); }
  // "target(a, b)": a call of a host operation with its arguments as text.
  void Call(std::string_view target, std::initializer_list<std::string_view> args = {}) {
    std::string line(target);
    line.push_back('(');
    for (auto it = args.begin(); it != args.end(); ++it) {
      if (it != args.begin()) line.append(", ");
      line.append(*it);
    }
    line.push_back(')');
    Record(std::move(line));
  }
  // "target = value": a host property written.
  void Set(std::string_view target, std::string_view value) {
    std::string line(target);
    line.append(" = ").append(value);
    Record(std::move(line));
  }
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
