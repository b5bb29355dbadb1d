#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit {

// The host console the script layer prints to ("print"): every module writes its plain-text
// lines here. Secrets never do.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Print(std::string_view line) = 0;
};

// Keeps every line; tests assert on it and the lobby shell prints it.
class CapturedLog final : public Log {
 public:
  void Print(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// Drops every line (benchmarks, fuzzing).
class NullLog final : public Log {
 public:
  void Print(std::string_view) override {}
};

}  // namespace orbit
