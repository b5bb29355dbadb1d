/*
 * Opens a screen whose prefab names two callbacks for a timer, then drives that timer by advancing
 * the headless host's input by hand. Step records each progress value and End counts completions,
 * so whole runs can be compared exactly.
 */
#include "orbit/ui/base/UITimer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {
namespace {

// A screen driven by a host timer, as the rank-up screen is: the prefab names its callbacks.
class AnimatedScreen final : public UIBase {
 public:
  explicit AnimatedScreen(UIManager& ui) : UIBase(ui, "Test/UI_Anim") {
    HostHandler("updateCupCallback", &AnimatedScreen::Step);
    HostHandler("endUpdateCupCallback", &AnimatedScreen::End);
  }
  void Create() override {
    Init(Layout<AnimatedScreen>{{"TimerItem", {Bind(&AnimatedScreen::timer, "Cup")}}});
  }
  void Step(float progress) { steps.push_back(progress); }
  void End() { ++ends; }

  UITimer timer;
  std::vector<float> steps;
  int ends = 0;
};

struct TimerWrapper : testing::UiFixture {};

TEST_F(TimerWrapper, StartRestartsTheTimerFromTheBeginning) {
  AddPrefab(
      "Test/UI_Anim",
      "UI_Anim\n  Cup Timer duration=1000 update=updateCupCallback end=endUpdateCupCallback\n");
  AnimatedScreen screen(ui);
  ui.Register(screen);
  screen.Open();
  screen.timer.start();
  // Progress is elapsed time over the duration of 1000: 600 gives 0.6, and 500 after the second
  // start gives 0.5, not 1. The 100 after stop reports nothing, and 1500 is capped at 1 with one
  // end.
  host.input.Advance(600);
  screen.timer.start();
  host.input.Advance(500);
  screen.timer.stop();
  host.input.Advance(100);
  screen.timer.start();
  host.input.Advance(1500);
  EXPECT_EQ(screen.steps, (std::vector<float>{0.6f, 0.5f, 1}));
  EXPECT_EQ(screen.ends, 1);
}

}  // namespace
}  // namespace orbit
