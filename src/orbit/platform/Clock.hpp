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

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startMs = 0) : nowMs_(startMs) {}
  int64_t NowMs() const override { return nowMs_; }
  void Advance(int64_t ms) { nowMs_ += ms; }
  void Set(int64_t ms) { nowMs_ = ms; }

 private:
  int64_t nowMs_;
};

// Wall-clock milliseconds since the Unix epoch.
class SystemClock final : public Clock {
 public:
  int64_t NowMs() const override;
};

}  // namespace orbit
