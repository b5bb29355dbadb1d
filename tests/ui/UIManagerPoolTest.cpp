/*
 * Exercises the keyed item pools of the UI manager: a list update fills items made from one hidden
 * template, hides the surplus and reuses them on the next update. The fixture registers the pool
 * under one key before each test, and Shown reads the result back from the objects below Items
 * instead of asking the pool. Single items, a repeated registration, a rebuilt tree and unknown
 * keys are covered from the same starting point.
 */
#include "orbit/ui/base/UIManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/PoolItem.hpp"

namespace orbit {
namespace {

class NumberItem final : public PoolItemOf<int> {
 public:
  void Init() override {
    // Binds label to the Text on the child named Label; UpdateUI writes through that binding, so
    // it relies on Init having run.
    ParseLayout(Layout<NumberItem>{{"Text", {Bind(&NumberItem::label, "Label")}}});
  }
  void UpdateUI(const int& n) override { label.SetText(std::to_string(n)); }
  gui::Text label;
};

struct Pools : testing::UiFixture {
  // The template is the first child of Items and starts hidden. Its position 3,4 is what the first
  // item is later expected to have taken over.
  Pools() {
    AddPrefab("Test/UI_Pool", "UI_Pool\n  Items\n    Template hidden pos=3,4\n      Label Text\n");
    host.gui.Open("Test/UI_Pool");
    itemTemplate = Find("Test/UI_Pool", "Items|Template");
    ui.SetItemList("UIPool_items", itemTemplate, PoolItemClassOf<NumberItem>);
  }
  // What each item shows, "-" for a hidden one.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    gui::GameObject items = Find("Test/UI_Pool", "Items");
    // Starts at 1 because child 0 is the template; the pool items follow it in list order.
    for (size_t i = 1; i < items.ChildCount(); ++i) {
      gui::GameObject item = items.Child(i);
      shown.push_back(item.ActiveSelf() ? std::string(item.Child(0).Get<gui::Text>().GetText())
                                        : "-");
    }
    return shown;
  }
  gui::GameObject itemTemplate;
};

TEST_F(Pools, ItemsAreReusedAndTheRestHidden) {
  struct Case {
    std::vector<int> elements;
    std::vector<std::string> shown;
  };
  // The cases share one pool and their order matters: after five elements, {7, 8, 9} rewrites
  // items 1 to 3 and hides 4 and 5, the empty list hides all five, and {6} brings only the first
  // back.
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {"1", "2", "3", "4", "5"}},
      {{7, 8, 9}, {"7", "8", "9", "-", "-"}},
      {{}, {"-", "-", "-", "-", "-"}},
      {{6}, {"6", "-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    ui.UpdateItemList("UIPool_items", c.elements);
    EXPECT_EQ(Shown(), c.shown);
  }
  // Five is the longest list so far; shorter lists hide items but do not shrink the pool.
  EXPECT_EQ(ui.PoolSize("UIPool_items"), 5u);
  EXPECT_FALSE(itemTemplate.ActiveSelf());  // the template itself is never shown
  gui::GameObject first = Find("Test/UI_Pool", "Items").Child(1);
  EXPECT_EQ(first.LocalPosition(), (gui::Vec3{3, 4, 0}));
}

TEST_F(Pools, AGapStopsTheList) {
  int a = 1, b = 2, c = 3;
  // The null in third place ends the list: 3 is not shown, it does not move up into the gap, and
  // no hidden third item is made either.
  ui.UpdateItemList("UIPool_items", std::vector<const int*>{&a, &b, nullptr, &c});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Pools, GetPoolItemMakesAndShowsTheItemAtAPosition) {
  // The pool is empty here, so asking for position 1 creates the item. Asking again must return
  // the same pointer.
  PoolItem* item = ui.GetPoolItem("UIPool_items", 1);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->gameObject.ActiveSelf());
  EXPECT_EQ(item->transform, item->gameObject);
  EXPECT_EQ(ui.GetPoolItem("UIPool_items", 1), item);
  EXPECT_EQ(item->gameObject.Parent(), itemTemplate.Parent());
  // An object taken with GetObject also lands beside the template but is not counted, so the pool
  // size stays 1.
  gui::GameObject loose = ui.GetObject("UIPool_items");
  EXPECT_EQ(loose.Parent(), itemTemplate.Parent());
  EXPECT_EQ(ui.PoolSize("UIPool_items"), 1u);
}

TEST_F(Pools, ASecondRegistrationLogsAndTheFirstStays) {
  gui::GameObject other = Find("Test/UI_Pool", "Items");
  // Items are placed beside their template, so if this second template replaced the first, the new
  // item would not turn up below Items and Shown would miss it.
  ui.SetItemList("UIPool_items", other, PoolItemClassOf<NumberItem>);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"containers key is reName : UIPool_items",
                                                  "objects key is reName : UIPool_items",
                                                  "classes key is reName : UIPool_items"}));
  ui.UpdateItemList("UIPool_items", std::vector<int>{1});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1"}));
}

TEST_F(Pools, ANewTreeRenewsAPoolWhoseTemplateIsGone) {
  ui.UpdateItemList("UIPool_items", std::vector<int>{1, 2});
  // Removing the tree takes the registered template with it. The same key can then be registered
  // again without the log lines of a double registration, and the pool starts over at size 0.
  host.gui.RemoveUI("Test/UI_Pool");
  host.gui.Open("Test/UI_Pool");
  ui.SetItemList("UIPool_items", Find("Test/UI_Pool", "Items|Template"),
                 PoolItemClassOf<NumberItem>);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(ui.PoolSize("UIPool_items"), 0u);
  ui.UpdateItemList("UIPool_items", std::vector<int>{5});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5"}));
}

TEST_F(Pools, AnUnknownKeyIsLogged) {
  EXPECT_EQ(ui.GetPoolItem("nope", 1), nullptr);
  ui.UpdateItemList("nope", std::vector<int>{1});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"pool key is not registered : nope",
                                                  "pool key is not registered : nope"}));
}

}  // namespace
}  // namespace orbit
