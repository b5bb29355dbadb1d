#pragma once

#include <cstdint>

#include "orbit/platform/services/Clock.hpp"

namespace orbit {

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

}  // namespace orbit
