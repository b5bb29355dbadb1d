/*
 * Checks what a screen controller gets from its base class and from the UIManager it is registered
 * with. Opening and closing run the hooks Create, Reset and OnHide, which CountingScreen counts,
 * and calls from the host reach a member function by the name given to HostHandler. Destroying a
 * controller undoes its registration and removes its tree. Two tests also compare the allocation
 * count before and after, so any allocation made between the two readings fails them.
 */
#include "orbit/ui/base/UIBase.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "UiFixture.hpp"

namespace orbit {
namespace {

// Back hides the tree directly instead of calling Close, which gives the tests a way to hide the
// screen behind the manager's back. The url defaults to the fixture's prefab; an empty one makes a
// controller that cannot be registered or opened by itself but can still serve as a panel.
class CountingScreen final : public UIBase {
 public:
  explicit CountingScreen(UIManager& ui, std::string url = "Test/UI_Count")
      : UIBase(ui, std::move(url)) {
    HostHandler("Back", &CountingScreen::Back);
  }
  void Create() override { ++creates; }
  void Reset() override { ++resets; }
  void OnHide() override { ++disables; }
  void Back() { gameObject.SetActive(false); }

  int creates = 0, resets = 0, disables = 0;
};

// The screen is a member, so it is fully built before the constructor body registers it, and it is
// destroyed before the base class that supplies ui. The prefab's Return button names Back, the
// handler CountingScreen registers.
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
  // The counts are running totals after each step, not changes. By the fifth step the screen was
  // opened three times and closed twice: Create stays at 1, Reset is at 3 and OnHide at 2. The
  // created flag stays true through the closings, because the tree survives them.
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
  // The tree is removed while the screen is open. The controller lives on but has to drop its
  // handle and its created flag, or the next Open would skip Create and work on a tree that is
  // gone.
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
  // OnHide runs although Close was never called, so the hook follows the tree being hidden and not
  // the way it was hidden.
  EXPECT_EQ(screen.disables, 1);
  screen.Open();
  EXPECT_TRUE(host.gui.IsShown("Test/UI_Count"));
  EXPECT_EQ(screen.resets, 2);
}

// Timers call their screen back by name on every host frame: a call copies nothing.
TEST_F(ScreenBase, AHostCallRunsItsHandlerWithoutAllocating) {
  // OnRankUpTimerUpdate has 19 characters, more than the 15 that common std::string
  // implementations hold in place. Turning the name into a string during the call would therefore
  // allocate and be counted.
  struct Animated final : UIBase {
    explicit Animated(UIManager& ui) : UIBase(ui) {
      HostHandler("Back", &Animated::Back);
      HostHandler("OnRankUpTimerUpdate", &Animated::Progress);
    }
    void Back() {}
    void Progress(float p) { last = p; }
    float last = 0;
  } animated(ui);
  // Read after the controller is built, so that only the calls are measured. The assertions in the
  // loop fall in the measured span as well.
  uint64_t before = alloc::AllocationCount();
  for (float p : {0.25f, 0.5f, 1.0f}) {
    EXPECT_TRUE(animated.OnHostCall("OnRankUpTimerUpdate", p));
  }
  EXPECT_EQ(alloc::AllocationCount() - before, 0u);
  EXPECT_FLOAT_EQ(animated.last, 1.0f);
  EXPECT_FALSE(animated.OnHostCall("Nope", std::monostate{}));
}

// Handlers past the few kept inside the controller, of every kind of value, found by name in
// the order registered; one that registers more while it runs is not disturbed by them.
TEST_F(ScreenBase, HostHandlersOfEveryKindAreFoundByNameWhateverTheirNumber) {
  struct Many final : UIBase {
    explicit Many(UIManager& ui) : UIBase(ui) {
      HostHandler("A", &Many::A);
      HostHandler("Toggle", &Many::Toggle);
      HostHandler("Slide", &Many::Slide);
      HostHandler("Type", &Many::Type);
      HostHandler("A", &Many::Second);  // a repeated name: the first registered answers
      HostHandler("Grow", &Many::Grow);
    }
    void A() { seen.push_back("A"); }
    void Second() { seen.push_back("second"); }
    void Toggle(bool on) { seen.push_back(on ? "on" : "off"); }
    // Scaled by ten and cut to an integer to keep the expected text simple: 0.5 becomes "slide 5".
    void Slide(float v) { seen.push_back("slide " + std::to_string(static_cast<int>(v * 10))); }
    void Type(std::string text) { seen.push_back("type " + text); }
    void Grow() {
      seen.push_back("grow");
      // Registering sixteen more during the call can make the storage of the handlers move while
      // one of them is running. The running handler has to finish regardless, and the new name
      // must be found from the next call on.
      for (int i = 0; i < 16; ++i) HostHandler("Later", &Many::Later);
    }
    void Later() { seen.push_back("later"); }
    std::vector<std::string> seen;
  } many(ui);
  struct Call {
    const char* name;
    gui::WidgetValue value;
    bool found;
    const char* effect;  // nullptr: nothing called
  };
  // The calls share one controller and their order matters: Later is unknown before Grow has run
  // and found after it. The last entry shows that names are compared with regard to case.
  const Call calls[] = {
      {"A", std::monostate{}, true, "A"},
      {"Toggle", true, true, "on"},
      {"Toggle", 1.0f, true, nullptr},  // a value of another kind calls nothing
      {"Slide", 0.5f, true, "slide 5"},
      {"Type", std::string_view("hello"), true, "type hello"},
      {"Later", std::monostate{}, false, nullptr},
      {"Grow", std::monostate{}, true, "grow"},
      {"Later", std::monostate{}, true, "later"},
      {"a", std::monostate{}, false, nullptr},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.name);
    size_t before = many.seen.size();
    // The result says whether the name is known, not whether a function ran: Toggle with a float
    // returns true and leaves seen unchanged.
    EXPECT_EQ(many.OnHostCall(call.name, call.value), call.found);
    if (call.effect == nullptr) {
      EXPECT_EQ(many.seen.size(), before);
    } else {
      // Exactly one entry more, so a name registered several times, such as A or Later, runs one
      // handler per call.
      ASSERT_EQ(many.seen.size(), before + 1);
      EXPECT_EQ(many.seen.back(), call.effect);
    }
  }
}

// A controller is made at start-up whether or not it is ever opened: its handlers cost nothing.
TEST_F(ScreenBase, AControllerWithAFewHandlersAllocatesNothing) {
  struct Small final : UIBase {
    explicit Small(UIManager& ui) : UIBase(ui) {
      HostHandler("Back", &Small::Back);
      HostHandler("Close", &Small::Back);
      HostHandler("OnRankUpTimerUpdate", &Small::Back);
    }
    void Back() {}
  };
  // Read before the controller exists, unlike in the earlier test, so building it, calling it and
  // destroying it all count. Three handlers must fit inside the controller for the difference to
  // stay 0.
  uint64_t before = alloc::AllocationCount();
  {
    Small small(ui);
    EXPECT_TRUE(small.OnHostCall("OnRankUpTimerUpdate", std::monostate{}));
  }
  EXPECT_EQ(alloc::AllocationCount() - before, 0u);
}

TEST_F(ScreenBase, OpenAndCloseWithoutUrlDoNothing) {
  CountingScreen page(ui, "");
  page.Open();
  page.Close();
  EXPECT_TRUE(host.journal.Lines().empty());
  // The same calls on a screen with a url give exactly two lines, which shows that the empty
  // journal above was not just a journal that records nothing.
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
  // The twin has the url the fixture's screen already uses. The first one registered stays, and
  // each refusal leaves a line in the log.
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

TEST_F(ScreenBase, TheScreenListKeepsTheOrderRegisteredThroughRemovals) {
  // Held in an optional so that the test can destroy it at a chosen moment. It is registered
  // between two others, so its removal also shows that the rest keep their order.
  std::optional<CountingScreen> a(std::in_place, ui, "Test/UI_A_LongerThanAShortString");
  CountingScreen b(ui, "Test/UI_B");
  ui.Register(*a);
  ui.Register(b);
  EXPECT_EQ(ui.ScreenIds(), (std::vector<std::string>{
                                "Test/UI_Count", "Test/UI_A_LongerThanAShortString", "Test/UI_B"}));
  a.reset();
  EXPECT_EQ(ui.ScreenIds(), (std::vector<std::string>{"Test/UI_Count", "Test/UI_B"}));
  EXPECT_EQ(ui.Find("Test/UI_A_LongerThanAShortString"), nullptr);
  EXPECT_EQ(ui.Find("Test/UI_B"), &b);
  CountingScreen again(ui, "Test/UI_A_LongerThanAShortString");  // the id is free again
  ui.Register(again);
  EXPECT_EQ(ui.Find("Test/UI_A_LongerThanAShortString"), &again);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ScreenBase, AControllerGoneTakesItsTreeAndBindingsAlong) {
  AddPrefab("Test/UI_Gone", "UI_Gone\n  Page\n  Ok Button\n");
  // The page outlives the screen whose panel it is, so its count can still be read after the inner
  // block has destroyed that screen.
  CountingScreen page(ui, "");
  {
    CountingScreen gone(ui, "Test/UI_Gone");
    ui.Register(gone);
    ui.RegisterPanel("Test/UI_Gone", "Page", page);
    gone.Open();
    // The page was never opened itself; opening the screen it is bound to resets it too.
    EXPECT_EQ(page.resets, 1);
  }
  EXPECT_EQ(ui.Find("Test/UI_Gone"), nullptr);
  EXPECT_EQ(ui.ScreenIds(), std::vector<std::string>{"Test/UI_Count"});
  EXPECT_TRUE(host.gui.ScreenRoot("Test/UI_Gone").IsNil());
  EXPECT_EQ(page.disables, 1);    // the page's tree went away with its screen
  // Opened at the host and not through the manager, because no controller has this id any more.
  // The click still counts as taken, as the button is there and enabled.
  host.gui.Open("Test/UI_Gone");  // a fresh tree, bound to nobody
  EXPECT_TRUE(host.input.Click("Test/UI_Gone", "Ok"));
}

}  // namespace
}  // namespace orbit
