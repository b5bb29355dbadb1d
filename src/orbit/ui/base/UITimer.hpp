#pragma once

#include "orbit/platform/gui/Timer.hpp"

namespace orbit {

// The host's timer component as a screen drives it.
class UITimer {
 public:
  UITimer() = default;
  explicit UITimer(gui::Timer timer) : timer_(timer) {}

  // A restart from the beginning.
  void start() {
    timer_.Stop();
    timer_.Start();
  }
  void stop() { timer_.Stop(); }
  gui::Timer GetComp() const { return timer_; }

 private:
  gui::Timer timer_;
};

}  // namespace orbit
