/*
 * Checks the life of a screen controller against the host's tree: Create runs for a new tree,
 * Reset for a showing and OnDisable for a hiding. A counting screen records these calls, so a tree
 * that was merely hidden can be told from one that was removed and built again. Further tests
 * cover calls by handler name, refused registrations, and the cleanup when a controller is
 * destroyed before its manager.
 */
#include "orbit/ui/base/UIBase.hpp"

#include <gtest/gtest.h>

#include "AllocationCount.hpp"
#include "UiFixture.hpp"

namespace orbit {
namespace {

class CountingScreen final : public UIBase {
 public:
  explicit CountingScreen(UIManager& ui, std::string url = "Test/UI_Count")
      : UIBase(ui, std::move(url)) {
    // The name must match the prefab's call=Back, which is how a click on the Return button
    // reaches the method.
    HostHandler("Back", &CountingScreen::Back);
  }
  void Create() override { ++creates; }
  void Reset() override { ++resets; }
  void OnDisable() override { ++disables; }
  // Hides the tree directly instead of calling Close, so the screen disappears without a close
  // request.
  void Back() { gameObject.SetActive(false); }

  int creates = 0, resets = 0, disables = 0;
};

struct ScreenBase : testing::UiFixture {
  ScreenBase() {
    AddPrefab("Test/UI_Count", "UI_Count\n  Return Button call=Back\n");
    ui.Register(screen);
  }
  CountingScreen screen{ui};
};

TEST_F(ScreenBase, CreateRunsOncePerTreeAndResetOncePerShowing) {
  struct Step {
    bool open;  // else close
    int creates, resets, disables;
    bool created;
  };
  // The counters add up over the steps. Creates stays at 1 and created stays true through each
  // close, because closing hides the tree and keeps it for the next showing.
  const Step steps[] = {
      {true, 1, 1, 0, true},  {false, 1, 1, 1, true}, {true, 1, 2, 1, true},
      {false, 1, 2, 2, true}, {true, 1, 3, 2, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    if (steps[i].open) {
      screen.Open();
    } else {
      screen.Close();
    }
    EXPECT_EQ(screen.creates, steps[i].creates);
    EXPECT_EQ(screen.resets, steps[i].resets);
    EXPECT_EQ(screen.disables, steps[i].disables);
    EXPECT_EQ(screen.created, steps[i].created);
  }
  EXPECT_EQ(screen.gameObject, host.gui.ScreenRoot("Test/UI_Count"));
}

TEST_F(ScreenBase, ANewTreeForTheSameControllerRunsCreateAgain) {
  screen.Open();
  // Removing the tree, unlike closing, ends it: the controller must drop its reference and its
  // created flag, or the next Open would skip Create on a fresh tree.
  host.gui.RemoveUI("Test/UI_Count");
  EXPECT_FALSE(screen.created);
  EXPECT_TRUE(screen.gameObject.IsNil());
  screen.Open();
  EXPECT_EQ(screen.creates, 2);
  EXPECT_EQ(screen.resets, 2);
  EXPECT_FALSE(screen.gameObject.IsNil());
}

TEST_F(ScreenBase, AScreenHiddenByItsOwnControlIsShownAgainByOpen) {
  screen.Open();
  EXPECT_TRUE(host.input.Click("Test/UI_Count", "Return"));
  EXPECT_FALSE(host.gui.IsShown("Test/UI_Count"));
  EXPECT_EQ(screen.disables, 1);
  // No Close came before this, so Open has to look at the tree's real state and must not assume
  // the screen is still shown.
  screen.Open();
  EXPECT_TRUE(host.gui.IsShown("Test/UI_Count"));
  EXPECT_EQ(screen.resets, 2);
}

// Timers call their screen back by name on every host frame: a call copies nothing.
TEST_F(ScreenBase, AHostCallRunsItsHandlerWithoutAllocating) {
  struct Animated final : UIBase {
    explicit Animated(UIManager& ui) : UIBase(ui) {
      HostHandler("Back", &Animated::Back);
      HostHandler("OnRankUpTimerUpdate", &Animated::Progress);
    }
    void Back() {}
    void Progress(float p) { last = p; }
    float last = 0;
  } animated(ui);
  // Taken after construction, because registering the handlers may allocate; only the calls in the
  // loop are measured.
  uint64_t before = alloc::AllocationCount();
  for (float p : {0.25f, 0.5f, 1.0f}) {
    EXPECT_TRUE(animated.OnHostCall("OnRankUpTimerUpdate", p));
  }
  EXPECT_EQ(alloc::AllocationCount() - before, 0u);
  EXPECT_FLOAT_EQ(animated.last, 1.0f);
  // An unknown name is reported by the return value, so the caller can tell that no handler ran.
  EXPECT_FALSE(animated.OnHostCall("Nope", std::monostate{}));
}

TEST_F(ScreenBase, OpenAndCloseWithoutUrlDoNothing) {
  CountingScreen page(ui, "");
  page.Open();
  page.Close();
  EXPECT_TRUE(host.journal.Lines().empty());
  // The same calls on a screen with a url do reach the journal, so the empty one above means the
  // calls were dropped and not that recording was off.
  screen.Open();
  screen.Close();
  EXPECT_EQ(host.journal.Lines(), (std::vector<std::string>{"UGuiManager.Open(Test/UI_Count)",
                                                            "UGuiManager.Close(Test/UI_Count)"}));
}

TEST_F(ScreenBase, EmitFiresOnTheHostsDispatcher) {
  std::vector<std::string> seen;
  host.events.On("GameSettingChanged", [&](const HostEventValue&) { seen.push_back("changed"); });
  screen.Emit("GameSettingChanged");
  EXPECT_EQ(seen, (std::vector<std::string>{"changed"}));
  EXPECT_TRUE(host.journal.Contains("EventDispatcher.Emit(GameSettingChanged, none)"));
}

TEST_F(ScreenBase, RegisteringTwiceOrWithoutUrlIsRefused) {
  // Uses the default url, the one the fixture's screen already holds. The first registration must
  // win, so Find still returns the fixture's screen.
  CountingScreen twin(ui);
  CountingScreen page(ui, "");
  ui.Register(twin);
  ui.Register(page);
  EXPECT_EQ(ui.ScreenIds(), std::vector<std::string>{"Test/UI_Count"});
  EXPECT_EQ(ui.Find("Test/UI_Count"), &screen);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"UIManager: screen Test/UI_Count is registered already",
                                      "UIManager: a screen without url cannot be registered"}));
}

TEST_F(ScreenBase, AControllerGoneTakesItsTreeAndBindingsAlong) {
  AddPrefab("Test/UI_Gone", "UI_Gone\n  Page\n  Ok Button\n");
  CountingScreen page(ui, "");
  {
    // The inner scope destroys the screen while the page bound inside its tree lives on, so the
    // page's counters can show what happened to the tree.
    CountingScreen gone(ui, "Test/UI_Gone");
    ui.Register(gone);
    ui.RegisterPanel("Test/UI_Gone", "Page", page);
    gone.Open();
    EXPECT_EQ(page.resets, 1);
  }
  EXPECT_EQ(ui.Find("Test/UI_Gone"), nullptr);
  EXPECT_EQ(ui.ScreenIds(), std::vector<std::string>{"Test/UI_Count"});
  EXPECT_TRUE(host.gui.ScreenRoot("Test/UI_Gone").IsNil());
  EXPECT_EQ(page.disables, 1);    // the page's tree went away with its screen
  host.gui.Open("Test/UI_Gone");  // a fresh tree, bound to nobody
  // The click still lands on the button, but it must not reach the destroyed controller through a
  // leftover binding.
  EXPECT_TRUE(host.input.Click("Test/UI_Gone", "Ok"));
}

}  // namespace
}  // namespace orbit
