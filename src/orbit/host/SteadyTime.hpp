#pragma once

#include <chrono>
#include <cstdint>

namespace orbit::host {

// Milliseconds of the steady clock: what the session's waits and time-outs count in (the host
// clock may stand still or jump).
inline int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace orbit::host
