/*
 * Drives a headless GUI host and checks what reaches the controllers bound to its screens. The
 * fixture registers two prefabs, then binds one Recorder to a whole screen and another to a page
 * inside it. Both append to one shared list, so the order between the two controllers is checked
 * along with the order within each. A test acts through gui or host.input and compares the calls
 * taken since the last look, the log, the journal or the rendered text. Sprite loads and timers
 * move on when the test itself calls Tick or Advance, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orbit/platform/gui/ScreenBehaviour.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Timer.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/gui/TreeRenderer.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit {
namespace {

using gui::GameObject;

// Writes down every callback the host makes, with the name it was bound as.
class Recorder final : public gui::ScreenBehaviour {
 public:
  // Keeps a reference to the caller's list, not a copy, so the list has to outlive the recorder.
  Recorder(std::string name, std::vector<std::string>& calls)
      : name_(std::move(name)), calls_(calls) {}
  void Awake(GameObject root) override {
    root_ = root;
    Note("Awake");
  }
  void OnEnable() override {
    Note("OnEnable");
    if (whenEnabled) whenEnabled();
  }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Returning false tells the host that this controller has no such handler. "unknown" is refused
  // before anything is noted, so it shows up in the log and not in the calls.
  bool OnHostCall(std::string_view handler, const gui::WidgetValue& value) override {
    if (handler == "unknown") return false;
    std::string line = std::string(handler);
    // A float is added in brackets, as in "screen.onStep(0.25)". Any other kind of value leaves
    // the bare handler name, as in "screen.Back".
    if (const float* f = std::get_if<float>(&value)) line += "(" + FormatNumber(*f) + ")";
    Note(line);
    return true;
  }
  GameObject root_;
  std::function<void()> whenEnabled;  // run after OnEnable is noted

 private:
  void Note(const std::string& what) { calls_.push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>& calls_;
};

// Indentation makes the tree: Info, Back and Broken are children of Pages, while Anim, Holder and
// Icon sit directly under the root. Tests lean on the details: Info starts hidden, Broken calls
// the handler that Recorder refuses, Holder already has a child, and the timer lasts 1000.
constexpr const char* kScreen = R"(UI_Test
  Title Text text="Hello"
  Pages
    Info hidden
      Label Text text="info"
    Back Button call=Back
    Broken Button call=unknown
  Anim Timer duration=1000 update=onStep end=onDone
  Holder
    Old
  Icon Image sprite=none
)";

struct ScreenHost : ::testing::Test {
  ScreenHost() {
    gui.Prefabs().Add("Test/UI_Test", kScreen);
    gui.Prefabs().Add("Test/UI_Other", "UI_Other\n  Body Text text=\"other\"\n");
    // Both bindings are made before any screen is opened. The page is named by its path below the
    // screen's root, with "|" between the steps.
    gui.BindScreen("Test/UI_Test", screen);
    gui.BindPanel("Test/UI_Test", "Pages|Info", page);
  }
  GameObject Find(std::string_view path) { return host.input.Find("Test/UI_Test", path); }
  // Hands over the calls noted so far and leaves the list empty, so the next comparison sees just
  // what happened in between. Tests also call it to drop the callbacks of the opening.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  HeadlessHost host;
  HeadlessGuiManager& gui = host.gui;
  // Declared ahead of the two recorders, which hold a reference to it: members are built in this
  // order and destroyed in reverse.
  std::vector<std::string> calls;
  Recorder screen{"screen", calls};
  Recorder page{"page", calls};
};

TEST_F(ScreenHost, OpenCloseAndRemoveCallTheLifecycleInOrder) {
  enum Action { kOpen, kClose, kRemove };
  struct Step {
    Action action;
    std::vector<std::string> calls;
  };
  // The steps run on one host, so each depends on the state the previous one left. Close followed
  // by Open gives OnEnable without a second Awake or Start, while Open after RemoveUI begins again
  // with Awake. The page stays hidden throughout, so it gets Awake and OnDestroy but no OnEnable
  // or OnDisable.
  const Step steps[] = {
      {kOpen, {"screen.Awake", "page.Awake", "screen.OnEnable", "screen.Start"}},
      {kOpen, {}},  // already shown
      {kClose, {"screen.OnDisable"}},
      {kClose, {}},
      {kOpen, {"screen.OnEnable"}},
      {kRemove, {"screen.OnDisable", "screen.OnDestroy", "page.OnDestroy"}},
      {kOpen, {"screen.Awake", "page.Awake", "screen.OnEnable", "screen.Start"}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    switch (steps[i].action) {
      case kOpen:
        gui.Open("Test/UI_Test");
        break;
      case kClose:
        gui.Close("Test/UI_Test");
        break;
      case kRemove:
        gui.RemoveUI("Test/UI_Test");
        break;
    }
    EXPECT_EQ(TakeCalls(), steps[i].calls);
  }
  EXPECT_TRUE(host.journal.Contains("UGuiManager.RemoveUI(Test/UI_Test)"));
}

TEST_F(ScreenHost, APageControllerFollowsItsPagesVisibility) {
  gui.Open("Test/UI_Test");
  TakeCalls();
  GameObject info = Find("Pages|Info");
  // The page got its root in Awake while it was still hidden, and it is the same object that a
  // path lookup returns.
  EXPECT_EQ(page.root_, info);
  info.SetActive(true);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"page.OnEnable", "page.Start"}));
  // Closing the screen disables the visible page too, but the page's own active state is kept, so
  // reopening enables it again. Start is missing from the second showing because it ran on the
  // first one.
  gui.Close("Test/UI_Test");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.OnDisable", "page.OnDisable"}));
  gui.Open("Test/UI_Test");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.OnEnable", "page.OnEnable"}));
  info.SetActive(false);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"page.OnDisable"}));
}

// A callback that shows another bound object walks the tree again inside the walk that called
// it: the inner walk has its own list, so the outer one goes on with the objects it found.
TEST_F(ScreenHost, ACallbackThatShowsAPageDuringTheOpenLeavesTheOpenWhole) {
  // The hook runs inside screen.OnEnable, so the page's OnEnable and Start are expected between
  // the screen's OnEnable and its Start.
  screen.whenEnabled = [&] { Find("Pages|Info").SetActive(true); };
  gui.Open("Test/UI_Test");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.Awake", "page.Awake", "screen.OnEnable",
                                                   "page.OnEnable", "page.Start", "screen.Start"}));
  screen.whenEnabled = nullptr;
  gui.Close("Test/UI_Test");
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.OnDisable", "page.OnDisable"}));
}

TEST_F(ScreenHost, TopScreensDrawAboveAndOpeningBringsAScreenToTheFront) {
  // ShownScreens lists from back to front: UI_Other comes last although it was opened first,
  // because it is on the top layer.
  gui.OpenTopUI("Test/UI_Other");
  gui.Open("Test/UI_Test");
  EXPECT_EQ(gui.ShownScreens(), (std::vector<std::string>{"Test/UI_Test", "Test/UI_Other"}));
  gui.Open("Test/UI_Other");  // moves it to the normal layer, in front of the others there
  EXPECT_EQ(gui.ShownScreens(), (std::vector<std::string>{"Test/UI_Test", "Test/UI_Other"}));
  // This proves the move of the previous step, which left the list unchanged. Had UI_Other stayed
  // on the top layer, UI_Test could not come out in front of it here.
  gui.Open("Test/UI_Test");
  EXPECT_EQ(gui.ShownScreens(), (std::vector<std::string>{"Test/UI_Other", "Test/UI_Test"}));
}

TEST_F(ScreenHost, MissingOrBrokenPrefabsAreLoggedAndOpenNothing) {
  gui.Prefabs().Add("Test/UI_Broken", "Root\n  Label Txt\n");
  gui.Open("Test/UI_Missing");
  gui.Open("Test/UI_Broken");
  EXPECT_EQ(host.log.Lines(), (std::vector<std::string>{
                                  "*** Can not find prefab: Test/UI_Missing",
                                  "*** Bad prefab Test/UI_Broken: line 2: unknown word 'Txt'"}));
  EXPECT_TRUE(gui.ShownScreens().empty());
}

TEST_F(ScreenHost, PrefabWiredControlsCallTheNearestController) {
  gui.Open("Test/UI_Test");
  TakeCalls();
  EXPECT_TRUE(host.input.Click("Test/UI_Test", "Pages|Back"));
  // The click counts as delivered and returns true even though the controller refuses the handler;
  // the refusal appears as a log line. Back and Broken lie outside Info, so the screen's
  // controller is the nearest one.
  EXPECT_TRUE(host.input.Click("Test/UI_Test", "Broken"));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.Back"}));
  EXPECT_EQ(host.log.Lines(), (std::vector<std::string>{"handler unknown doesn't exist"}));
}

TEST_F(ScreenHost, SpriteLoadsCompleteOnALaterTick) {
  gui.Open("Test/UI_Test");
  gui::Image icon = Find("Icon").Get<gui::Image>();
  std::vector<std::string> done;
  // Marked before the request, so the load of "lost" ends with false while "star" succeeds.
  gui.MarkSpriteMissing("atlas", "lost");
  gui.SetScriptSpriteAsync(icon, "atlas", "lost",
                           [&](bool ok) { done.push_back(ok ? "lost ok" : "lost failed"); });
  gui.SetScriptSpriteAsync(icon, "atlas", "star", [&](bool ok) {
    done.push_back(ok ? "star ok" : "star failed");
    // Asked for during a frame: finishes on the next one.
    gui.SetScriptSpriteAsync(icon, "atlas", "moon",
                             [&](bool ok2) { done.push_back(ok2 ? "moon ok" : "moon failed"); });
  });
  // Neither request may finish inside the call that made it, so the image still has its prefab
  // sprite.
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(icon.Sprite(), "none");

  // One tick completes both waiting loads in the order they were asked for. The "moon" request
  // made by the second callback is not among the results yet.
  host.input.Tick();
  EXPECT_EQ(done, (std::vector<std::string>{"lost failed", "star ok"}));
  EXPECT_EQ(icon.Sprite(), "star");
  // Destroys the icon while "moon" is pending. The callback must still run on the next tick, with
  // false, so a caller waiting for it is not left hanging.
  gui.RemoveUI("Test/UI_Test");
  host.input.Tick();
  EXPECT_EQ(done.back(), "moon failed");  // its image was destroyed meanwhile
  EXPECT_TRUE(host.journal.Contains("UGuiManager.SetScriptSpriteAsync(Icon, atlas, star)"));
}

TEST_F(ScreenHost, DialogsRunTheirCallbackOnlyOnConfirm) {
  int confirmed = 0;
  gui.ShowDailogByScript("Sure?", "Yes", "No", [&] { ++confirmed; });
  EXPECT_EQ(gui.Render(), "[dialog] Sure? (Yes / No)\n");
  EXPECT_TRUE(host.input.CancelDialog());
  EXPECT_EQ(confirmed, 0);
  // Cancelling closed the dialog, so there is nothing left to confirm. This refused call is the
  // source of the single log line checked at the end.
  EXPECT_FALSE(host.input.ConfirmDialog());
  gui.ShowDailogByScript("Sure?", "Yes", "No", [&] { ++confirmed; });
  EXPECT_TRUE(host.input.ConfirmDialog());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(gui.CurrentDialog(), nullptr);
  EXPECT_TRUE(host.journal.Contains("UGuiManager.ShowDailogByScript(Sure?, Yes, No)"));
  EXPECT_EQ(host.log.Lines(), (std::vector<std::string>{"input: no dialog is open"}));
}

TEST_F(ScreenHost, TimersCallBackTheirProgressAndEndFromTheClock) {
  gui.Open("Test/UI_Test");
  TakeCalls();
  gui::Timer timer = Find("Anim").Get<gui::Timer>();
  timer.Start();
  // Progress is reported as a fraction of the duration: 250 of 1000 gives 0.25, and 500 more gives
  // 0.75.
  host.input.Advance(250);
  host.input.Advance(500);
  Find("Anim").SetActive(false);  // a hidden timer waits
  host.input.Advance(100);
  Find("Anim").SetActive(true);
  // 750 + 600 passes the duration, so the last step is held at 1 rather than 1.35. The end is
  // called once, and the further advance adds no call.
  host.input.Advance(600);
  host.input.Advance(100);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"screen.onStep(0.25)", "screen.onStep(0.75)",
                                                   "screen.onStep(1)", "screen.onDone"}));
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(ScreenHost, ModelsLayersAndDestroyingChildren) {
  gui.Open("Test/UI_Test");
  GameObject holder = Find("Holder");
  gui.DestroyChildren(holder);
  gui.InitSkinObj("Models/skin_1", holder);
  gui.SetLayer(holder, 9);
  // The prefab's child "Old" must be gone at once, without a tick, leaving just the model. This is
  // an ASSERT because Child(0) is read next.
  ASSERT_EQ(holder.ChildCount(), 1u);
  EXPECT_EQ(holder.Child(0).Name(), "Models/skin_1");
  EXPECT_EQ(holder.Child(0).Layer(), 9);
  EXPECT_EQ(holder.Layer(), 9);
  EXPECT_EQ(host.journal.Lines().back(), "UGuiManager.SetLayer(Holder, 9)");
}

TEST_F(ScreenHost, InputReachesOnlyVisibleWidgetsOfTheRightKind) {
  gui.Prefabs().Add("Test/UI_Form", R"(UI_Form
  Name InputField placeholder=name
  Speed Slider max=2
  Music Toggle
  Hidden hidden
    Deep Button
)");
  gui.Open("Test/UI_Form");
  InputSimulator& input = host.input;
  EXPECT_TRUE(input.Type("Test/UI_Form", "Name", "Bob"));
  EXPECT_TRUE(input.SetSlider("Test/UI_Form", "Speed", 1.5f));
  EXPECT_TRUE(input.SetToggle("Test/UI_Form", "Music", true));
  // Clicking a toggle flips it: it was set to true above, so it is drawn as "[ ]" below.
  EXPECT_TRUE(input.Click("Test/UI_Form", "Music"));
  // Deep is not marked hidden itself; its parent is, and that is enough to refuse the click. Each
  // refusal returns false and logs its own reason.
  EXPECT_FALSE(input.Click("Test/UI_Form", "Hidden|Deep"));
  EXPECT_FALSE(input.Click("Test/UI_Form", "Name"));
  EXPECT_FALSE(input.Type("Test/UI_Form", "Nope", "x"));
  EXPECT_EQ(host.log.Lines(), (std::vector<std::string>{"input: Test/UI_Form Hidden|Deep is hidden",
                                                        "input: Test/UI_Form Name has no Button",
                                                        "input: Test/UI_Form Nope not found"}));
  EXPECT_EQ(gui.Render(),
            "[Test/UI_Form]\n  UI_Form\n    Name {Bob}\n    Speed <1.5>\n    Music [ ]\n");
}

TEST_F(ScreenHost, RowsOfOneNameAreReachedByTheirPosition) {
  gui.Prefabs().Add("Test/UI_Rows", R"(UI_Rows
  List
    Row hidden
      Press Button
    Row
      Press Button
    Other
    Row
      Press Button
)");
  gui.Open("Test/UI_Rows");
  InputSimulator& input = host.input;
  GameObject list = input.Find("Test/UI_Rows", "List");
  // The plain name finds the first (the hidden template); "[N]" counts the rows of that name.
  EXPECT_EQ(input.Find("Test/UI_Rows", "List|Row"), list.Child(0));
  EXPECT_EQ(input.Find("Test/UI_Rows", "List|Row[2]"), list.Child(1));
  EXPECT_EQ(input.Find("Test/UI_Rows", "List|Row[3]|Press"), list.Child(3).Child(0));
  EXPECT_EQ(input.Find("Test/UI_Rows", "Row[2]"), GameObject());  // direct children only
  // Positions count from 1 and there are three rows, so 4 and 0 are out of range. Text that is no
  // valid position gives a nil object too.
  for (std::string_view bad : {"List|Row[4]", "List|Row[0]", "List|Row[x]", "List|Row[-1]"}) {
    EXPECT_TRUE(input.Find("Test/UI_Rows", bad).IsNil()) << bad;
  }
  // Row[1] is the hidden template, so it can be found but not clicked.
  EXPECT_FALSE(input.Click("Test/UI_Rows", "List|Row[1]|Press"));
  EXPECT_TRUE(input.Click("Test/UI_Rows", "List|Row[2]|Press"));
  // The names a path is written with: the position only where a sibling shares the name.
  EXPECT_EQ(InputSimulator::PathName(list.Child(1)), "Row[2]");
  // The hidden template counts as a row and Other does not, so the child at index 3 is "Row[3]",
  // the same name that Find accepts.
  EXPECT_EQ(InputSimulator::PathName(list.Child(3)), "Row[3]");
  EXPECT_EQ(InputSimulator::PathName(list.Child(2)), "Other");
  EXPECT_EQ(InputSimulator::PathName(list), "List");
}

TEST(TreeRenderer, ShowsVisibleObjectsWithWhatTheyShow) {
  HeadlessHost host;
  host.gui.Prefabs().Add("Test/UI_Render", R"(UI_Render
  Title Text text="Shop" color=#00FF00
  Bar Image sprite=bar fill=0.5
  Group
    On Toggle on=true
    Off Toggle
  Name InputField placeholder="Type a name"
  Code BarcodeCam content=http://x
  Gone hidden
    Inner Text text=never
  Close Button
)");
  host.gui.Open("Test/UI_Render");
  // Gone is left out together with Inner, which is not marked hidden itself. An empty input shows
  // its placeholder in round brackets, where typed text would stand without them.
  EXPECT_EQ(TreeRenderer::Render(host.gui.ScreenRoot("Test/UI_Render")),
            "UI_Render\n"
            "  Title \"Shop\" #00FF00\n"
            "  Bar [bar] fill=0.5\n"
            "  Group\n"
            "    On [x]\n"
            "    Off [ ]\n"
            "  Name {(Type a name)}\n"
            "  Code code=\"http://x\"\n"
            "  Close (button)\n");
}

}  // namespace
}  // namespace orbit
