#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/services/Log.hpp"

namespace orbit {

// Keeps every line; tests assert on it and the lobby shell prints it.
class CapturedLog final : public Log {
 public:
  void Print(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace orbit
