/*
 * Builds small object trees in a headless Scene and checks what the handles to them report:
 * cloning, destruction, positions, sibling order, lookup, and the notifications of buttons,
 * toggles and sliders. A test adds a component by emplacing its state on the object's Node() and
 * then works through a handle such as Text or Toggle, fetched with Get or built from the object.
 * Handles are plain values that can outlive what they name, so many checks ask whether a handle is
 * nil. Each test gets a fresh fixture, so no objects or listeners carry over between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/gui/ScrollRect.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit::gui {
namespace {

// Declaration order matters here. The scene is built from log and clock, and root from the scene,
// so each must be declared after what it uses. Destruction runs in reverse, which keeps log and
// clock alive until the scene is gone.
struct WidgetModel : ::testing::Test {
  CapturedLog log;
  ManualClock clock;
  Scene scene{log, clock};
  GameObject root = scene.Create("Root");
};

TEST_F(WidgetModel, CloneIsDeepAndPlacedLastUnderTheSameParentWithItsLocalPlacement) {
  // The offset on root makes local and world positions differ. Row at local x 5 has world x 100 +
  // 5 = 105, so a clone that mixed up the two would fail one of the position checks.
  root.SetLocalPosition({100, 0, 0});
  GameObject row = scene.Create("Row", root);
  // Other takes index 1 after Row at 0. The copy must therefore land at 2, which tells "placed
  // last" apart from "placed right after the original".
  GameObject other = scene.Create("Other", root);
  row.SetLocalPosition({5, 7, 0});
  GameObject label = scene.Create("Label", row);
  label.Node()->text.emplace().text = "first";
  int clicks = 0;
  label.Node()->button.emplace();
  // The counter is captured by reference, so a click on either label would show in the same number
  // if the listener had been cloned.
  label.Get<Button>().AddListener([&](const WidgetValue&) { ++clicks; });

  GameObject copy = Instantiate(row);

  ASSERT_FALSE(copy.IsNil());
  EXPECT_EQ(copy.Parent(), root);
  EXPECT_EQ(copy.SiblingIndex(), 2);
  EXPECT_EQ(other.SiblingIndex(), 1);
  EXPECT_EQ(copy.LocalPosition(), (Vec3{5, 7, 0}));
  EXPECT_EQ(copy.Position(), (Vec3{105, 7, 0}));
  GameObject copiedLabel = copy.FindDirectChild("Label");
  // An assertion rather than an expectation, because the text and click checks below mean nothing
  // if the copy still leads to the original's label.
  ASSERT_NE(copiedLabel, label);
  EXPECT_EQ(copiedLabel.Get<Text>().GetText(), "first");
  copiedLabel.Get<Text>().SetText("second");
  // Writing through the copy must leave the original at "first", which shows that the text state
  // was duplicated and not shared.
  EXPECT_EQ(label.Get<Text>().GetText(), "first");
  // Listeners added at run time stay with the original.
  copiedLabel.Get<Button>().Click();
  EXPECT_EQ(clicks, 0);
  label.Get<Button>().Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetModel, CloneOfAScrollViewPointsAtItsOwnContent) {
  GameObject view = scene.Create("View", root);
  GameObject content = scene.Create("Content", scene.Create("Viewport", view));
  // The scroll state refers to another object by handle. A clone that copied the handle as it
  // stands would scroll the original's content, so the reference has to be redirected to the
  // matching object inside the copy.
  view.Node()->scrollRect.emplace().content = content;

  GameObject copy = Instantiate(view);

  GameObject copiedContent = copy.Get<ScrollRect>().Content();
  EXPECT_NE(copiedContent, content);
  // Two steps up, from Content to Viewport to the view, must arrive at the copy. This shows that
  // the handle points into the cloned tree and not merely at some other object.
  EXPECT_EQ(copiedContent.Parent().Parent(), copy);
}

TEST_F(WidgetModel, DestroyedObjectsAnswerTheDestroyedTestAndIgnoreCalls) {
  GameObject panel = scene.Create("Panel", root);
  GameObject child = scene.Create("Child", panel);
  Text text = child.Get<Text>();
  child.Node()->text.emplace();
  // Counted before the destroy so that the check below measures a difference: panel and its child
  // make two objects, while root stays.
  size_t live = scene.LiveObjects();

  Destroy(panel);

  EXPECT_EQ(scene.LiveObjects(), live - 2);
  // Only panel was passed to Destroy, yet both handles must answer as destroyed, since children go
  // with their parent.
  for (GameObject gone : {panel, child}) {
    EXPECT_TRUE(gone.IsDestroyed());
    EXPECT_TRUE(IsNil(gone));
    EXPECT_EQ(gone.Name(), "");
    gone.SetActive(true);  // does nothing, does not crash
  }
  EXPECT_TRUE(IsNil(text));
  text.SetText("ignored");
  EXPECT_EQ(root.ChildCount(), 0u);
  // A later object reusing the storage is not reachable through the old handle.
  GameObject next = scene.Create("Next", root);
  // Must hold for the nil checks after it to prove anything. Next now has the same index as panel,
  // yet panel's old handle must stay nil, so the index alone cannot decide whether a handle is
  // still valid.
  ASSERT_EQ(next.Index(), panel.Index());
  EXPECT_TRUE(IsNil(child));
  EXPECT_TRUE(IsNil(panel));
  EXPECT_TRUE(IsNil(GameObject()));
  EXPECT_FALSE(IsNil(next));
}

TEST_F(WidgetModel, HandleWithoutTheComponentIsNil) {
  // The object is alive, so being nil depends here on the missing component and not on the object.
  EXPECT_TRUE(IsNil(root.Get<Text>()));
  root.Node()->text.emplace();
  EXPECT_FALSE(IsNil(root.Get<Text>()));
}

TEST_F(WidgetModel, WorldPositionFollowsTheParents) {
  root.SetLocalPosition({10, 20, 0});
  GameObject a = scene.Create("A", root);
  a.SetLocalPosition({1, 2, 3});
  GameObject b = scene.Create("B", a);
  // Sets the world position, from which the local one is derived. A sits at (11, 22, 3) in the
  // world, so B needs (-11, -22, -3) to reach the origin. In the other direction, local x 4 gives
  // 11 + 4 = 15.
  b.SetPosition({0, 0, 0});
  EXPECT_EQ(b.LocalPosition(), (Vec3{-11, -22, -3}));
  b.SetLocalPosition({4, 0, 0});
  EXPECT_EQ(b.Position(), (Vec3{15, 22, 3}));
}

TEST_F(WidgetModel, SiblingOrder) {
  GameObject a = scene.Create("A", root), b = scene.Create("B", root), c = scene.Create("C", root);
  // The order becomes C, A, B, which gives A index 1, B index 2 and C index 0.
  c.SetAsFirstSibling();
  EXPECT_EQ((std::vector<int>{a.SiblingIndex(), b.SiblingIndex(), c.SiblingIndex()}),
            (std::vector<int>{1, 2, 0}));
  // Moving C last gives A, B, C, and then moving A last gives B, C, A. The two calls depend on
  // each other's result, so swapping them would give another order.
  c.SetAsLastSibling();
  a.SetAsLastSibling();
  EXPECT_EQ((std::vector<int>{a.SiblingIndex(), b.SiblingIndex(), c.SiblingIndex()}),
            (std::vector<int>{2, 0, 1}));
  // An object without a parent has no place among siblings and answers -1.
  EXPECT_EQ(root.SiblingIndex(), -1);
}

TEST_F(WidgetModel, ActiveInHierarchyNeedsEveryAncestorActive) {
  GameObject a = scene.Create("A", root);
  GameObject b = scene.Create("B", a);
  a.SetActive(false);
  // Switching off a parent leaves the child's own flag as it was, so the child comes back by
  // itself when the parent is switched on again.
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveInHierarchy());
}

TEST_F(WidgetModel, FindChildPrefersADirectChildThenSearchesBelowInOrder) {
  GameObject a = scene.Create("A", root);
  // This X comes earlier than the direct child X in a depth-first walk from root. A plain walk
  // would return it, so the first check below proves that direct children are tried before deeper
  // ones.
  GameObject deepX = scene.Create("X", scene.Create("Inner", a));
  GameObject b = scene.Create("B", root);
  GameObject directX = scene.Create("X", root);
  GameObject hidden = scene.Create("Hidden", b);
  hidden.SetActive(false);

  EXPECT_EQ(SysUtil::FindChild(root, "X"), directX);
  EXPECT_EQ(SysUtil::FindChild(a, "X"), deepX);
  // Inactive objects are still found, and the object the search starts from is not a match for its
  // own name.
  EXPECT_EQ(SysUtil::FindChild(root, "Hidden"), hidden);
  EXPECT_TRUE(IsNil(SysUtil::FindChild(root, "Root")));
  EXPECT_TRUE(IsNil(SysUtil::FindChild(root, "Nope")));
  EXPECT_TRUE(IsNil(SysUtil::FindChild(GameObject(), "X")));
}

TEST_F(WidgetModel, FindPathFollowsEachNameBelowTheLast) {
  GameObject a = scene.Create("A", root);
  // Between is not named in the path "A|B", so each step must search the whole subtree and not
  // only direct children.
  GameObject b = scene.Create("B", scene.Create("Between", a));
  GameObject c = scene.Create("C", b);
  // A second C right under root. A lookup that went back to the start for the last name would
  // return this one for "A|C" instead of the C below B.
  scene.Create("C", root);
  struct Case {
    const char* path;
    // A default-constructed handle stands for "not found".
    GameObject found;
  };
  const Case cases[] = {
      {"", root}, {"A", a},         {"A|B", b},   {"A|B|C", c}, {"B|C", c},
      {"A|C", c}, {"A|Nope|C", {}}, {"A||C", {}}, {"A|", {}},   {"Nope", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(SysUtil::FindPath(root, k.path), k.found) << k.path;
  EXPECT_TRUE(IsNil(SysUtil::FindPath(GameObject(), "A")));
  EXPECT_TRUE(IsNil(SysUtil::FindPath(GameObject(), "")));
}

// Adds a parent for toggles and a record of their notifications. The base fixture is constructed
// first, so scene and root exist when tabs is created. The entries in calls keep the order in
// which listeners ran.
struct ToggleGroup : WidgetModel {
  // Writes the starting state straight into the component and attaches the listener afterwards, so
  // the setup itself adds nothing to calls.
  Toggle Make(std::string_view name, GameObject parent, std::string group, bool on) {
    GameObject object = scene.Create(name, parent);
    ToggleState& state = object.Node()->toggle.emplace();
    state.group = std::move(group);
    state.isOn = on;
    Toggle toggle(object);
    // The name is copied into a string because the listener outlives this call, while the view
    // passed in need not. The listener also holds the fixture pointer to reach calls.
    toggle.AddListener([this, name = std::string(name)](const WidgetValue& v) {
      calls.push_back(name + (std::get<bool>(v) ? " on" : " off"));
    });
    return toggle;
  }
  GameObject tabs = scene.Create("Tabs", root);
  std::vector<std::string> calls;
};

TEST_F(ToggleGroup, TurningOneOnTurnsTheChosenOneOffFirst) {
  Toggle a = Make("A", tabs, "Tabs", true);
  // B sits one level deeper than A, so the group must be found across the tree below Tabs and not
  // just among siblings.
  Toggle b = Make("B", scene.Create("Row", tabs), "Tabs", false);
  Toggle loose = Make("Loose", tabs, "", true);
  Toggle otherGroup = Make("Other", tabs, "Settings", true);

  b.SetIsOn(true);

  // The order is part of the contract: a listener that hears "B on" can rely on A having already
  // been switched off. The other two toggles are missing from the list because they were not
  // touched.
  EXPECT_EQ(calls, (std::vector<std::string>{"A off", "B on"}));
  EXPECT_FALSE(a.IsOn());
  EXPECT_TRUE(loose.IsOn());
  EXPECT_TRUE(otherGroup.IsOn());
}

TEST_F(ToggleGroup, AUserCannotTurnTheChosenToggleOffButCanFlipALooseOne) {
  Toggle a = Make("A", tabs, "Tabs", true);
  Toggle loose = Make("Loose", tabs, "", true);
  // Clicking the chosen member of a group changes nothing and notifies nobody, so only the loose
  // toggle appears in calls.
  a.Click();
  loose.Click();
  EXPECT_TRUE(a.IsOn());
  EXPECT_FALSE(loose.IsOn());
  EXPECT_EQ(calls, (std::vector<std::string>{"Loose off"}));
  // Setting the same state again notifies nobody.
  loose.SetIsOn(false);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WidgetModel, SliderClampsIntoItsRangeAndNotifiesChangesOnly) {
  SliderState& state = root.Node()->slider.emplace();
  state.maxValue = 2;
  std::vector<float> seen;
  Slider slider(root);
  slider.AddListener([&](const WidgetValue& v) { seen.push_back(std::get<float>(v)); });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(9);
  slider.SetValue(-1);
  // Four calls give three notifications. The repeated 0.5 is silent, 9 is clamped to the maximum
  // of 2, and -1 is clamped to 0. Listeners receive the clamped value, not the one passed in.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 2, 0}));
}

TEST_F(WidgetModel, AListenerMayDestroyItsOwnWidget) {
  root.Node()->button.emplace();
  Button button(root);
  int later = 0;
  // Destroys the object that holds the button while its listeners are being called. Click must
  // cope with that and stop, so the second listener must not run.
  button.AddListener([&](const WidgetValue&) { Destroy(root); });
  button.AddListener([&](const WidgetValue&) { ++later; });
  button.Click();
  EXPECT_TRUE(IsNil(root));
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace orbit::gui
