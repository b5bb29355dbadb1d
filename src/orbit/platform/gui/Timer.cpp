/*
 * Runs a timer on the scene's clock: Start stamps the time, and Tick turns the share elapsed, such
 * as 250 of 1000 ms as 0.25, into handler calls.
 */
#include "orbit/platform/gui/Timer.hpp"

#include <algorithm>
#include <string>

#include "orbit/platform/services/Clock.hpp"

namespace orbit::gui {

void Timer::Start() const {
  if (TimerState* s = state()) {
    s->running = true;
    s->startMs = object_.GetScene()->GetClock().NowMs();
  }
}

void Timer::Tick() const {
  TimerState* s = state();
  if (s == nullptr || !s->running || !object_.ActiveInHierarchy()) return;
  Scene& scene = *object_.GetScene();
  int64_t elapsed = scene.GetClock().NowMs() - s->startMs;
  float progress =
      s->durationMs <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsed) / s->durationMs);
  bool done = progress >= 1.0f;
  // Copied because a handler may destroy the object and this state with it.
  std::string onUpdate = s->onUpdate;
  std::string onEnd = s->onEnd;
  // Stopped before the calls, so a handler can call Start for another run.
  if (done) s->running = false;
  if (!onUpdate.empty()) scene.HostCall(object_, onUpdate, progress);
  if (done && !onEnd.empty()) scene.HostCall(object_, onEnd, std::monostate{});
}

}  // namespace orbit::gui
