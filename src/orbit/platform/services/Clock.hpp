#pragma once

#include <cstdint>

namespace orbit {

// The host's clock (GameTime.GetNowMsecond). Injectable, so timers, random seeds and durations
// are deterministic in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() const = 0;
};

}  // namespace orbit
