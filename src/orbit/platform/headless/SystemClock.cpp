/*
 * Reads the system's wall clock, which can jump backwards when the time is adjusted.
 */
#include "orbit/platform/headless/SystemClock.hpp"

#include <chrono>

namespace orbit {

int64_t SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace orbit
