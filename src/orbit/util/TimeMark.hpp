#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orbit {

class Clock;
class Log;

// A diagnostic stopwatch per key: each Mark logs the time since the key's previous mark.
class TimeMark {
 public:
  TimeMark(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

  // With first, the key's earlier mark is forgotten and the key starts afresh.
  void Mark(std::string_view key, bool first);

 private:
  const Clock& clock_;
  Log& log_;
  std::map<std::string, int64_t, std::less<>> marks_;
};

}  // namespace orbit
