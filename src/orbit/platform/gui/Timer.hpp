#pragma once

#include <cstdint>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// The host's timer component: once started it runs for its duration, calling its "update"
// handler with the progress (rising to 1) on every host tick and its "end" handler when done.
// Time comes from the scene's clock.
class Timer : public ComponentHandle<TimerState, &WidgetNode::timer> {
 public:
  using ComponentHandle::ComponentHandle;

  bool IsRunning() const {
    TimerState* s = state();
    return s != nullptr && s->running;
  }
  int64_t DurationMs() const {
    TimerState* s = state();
    return s == nullptr ? 0 : s->durationMs;
  }
  void Start() const;
  void Stop() const {
    if (TimerState* s = state()) s->running = false;
  }
  // One host tick: calls back the progress, and the end once the duration has passed. Timers
  // of hidden objects wait.
  void Tick() const;
};

}  // namespace orbit::gui
