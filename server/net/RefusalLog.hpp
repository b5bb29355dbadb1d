#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orbit {
class Log;
}

namespace orbit::server {

// Log lines of refusals an attacker can cause at will (connections past a cap, logins past
// their rates, wrong secrets): at most one line per reason in each interval, and the next line
// of that reason says how many were not logged since, so a flood of refusals cannot grow the
// log faster than the interval. The reason is a text with static storage (a literal) naming the
// kind of refusal; lines of different reasons do not hold each other back.
class RefusalLog {
 public:
  using Time = std::chrono::milliseconds;  // since any fixed start: only differences matter

  RefusalLog(Log& log, std::chrono::milliseconds interval) : log_(log), interval_(interval) {}

  // Logs `line` unless a line of `reason` was logged less than an interval before `now`; true
  // when it was logged.
  bool Print(std::string_view reason, std::string line, Time now);

 private:
  struct Reason {
    std::optional<Time> logged;
    uint64_t unlogged = 0;  // refusals since the last line
  };
  Log& log_;
  std::chrono::milliseconds interval_;
  std::unordered_map<std::string_view, Reason> reasons_;
};

}  // namespace orbit::server
