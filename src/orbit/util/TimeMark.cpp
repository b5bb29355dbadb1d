/*
 * Logs the time between successive marks of a key. The clock is read once per call, so the logged
 * time and the stored time are the same value.
 */
#include "orbit/util/TimeMark.hpp"

#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void TimeMark::Mark(std::string_view key, bool first) {
  const int64_t now = clock_.NowMs();
  auto it = marks_.find(key);
  if (first && it != marks_.end()) {
    // Dropping the entry and resetting the iterator sends the rest of the call down the path of an
    // unknown key.
    marks_.erase(it);
    it = marks_.end();
  }
  std::string line = "*** Timer (";
  line.append(key);
  if (it == marks_.end()) {
    line.append(") started! now: ");
  } else {
    line.append(") past ");
    AppendInteger(line, now - it->second);
    line.append(" ms now: ");
  }
  AppendInteger(line, now);
  log_.Print(line);
  if (it == marks_.end()) {
    marks_.emplace(std::string(key), now);
  } else {
    it->second = now;
  }
}

}  // namespace orbit
