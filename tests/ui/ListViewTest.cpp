/*
 * Drives ListView through a small prefab tree: one screen binds three lists to it, each test feeds
 * a list through an update overload, and the Rows helper reads back what the row objects then
 * show. The fixture adds the prefab and registers the screen before opening it, because opening
 * builds the tree and binds the lists. Positions given to update and a row's index count from 1,
 * while itemArr is a plain vector counted from 0. Row objects stay in itemArr once made, so the
 * tests expect "-" for a hidden row instead of a shorter list.
 */
#include "orbit/ui/base/ListView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {
namespace {

class NameRow final : public ListViewItemOf<std::string> {
 public:
  void createUI() override {
    // Counts how often this row was bound, so a test can tell that a clone went through createUI
    // exactly once.
    ++created;
    Init(Layout<NameRow>{{"Text", {Bind(&NameRow::label, "Label")}}});
  }
  void setData(const std::string& name) override {
    // The index goes into the text, so data drawn into the wrong row shows as a wrong number: "b"
    // in row 2 reads "b#2".
    label.SetText(name + "#" + std::to_string(index));
  }
  gui::Text label;
  int created = 0;
};

// Three prepared rows in a scroll view's content; a second list whose container is its first
// child, with nothing in it.
constexpr const char* kPrefab = R"(UI_List
  Scroll ScrollRect content=Viewport|Content
    Viewport
      Content
        First pos=0,-10
          Label Text text=one
        Second
          Label Text text=two
        Third
          Label Text text=three
  Plain
    Holder
      Only
        Label Text
  Empty
    Holder
)";

class ListScreen final : public UIBase {
 public:
  explicit ListScreen(UIManager& ui) : UIBase(ui, "Test/UI_List") {}
  void Create() override {
    Init(Layout<ListScreen>{{"List",
                             {Bind(&ListScreen::names, "Scroll", ItemClass<NameRow>()),
                              Bind(&ListScreen::plain, "Plain", ItemClass<NameRow>()),
                              Bind(&ListScreen::empty, "Empty", ItemClass<NameRow>())}}});
  }
  ListView names, plain, empty;
};

struct Lists : testing::UiFixture {
  Lists() {
    AddPrefab("Test/UI_List", kPrefab);
    ui.Register(screen);
    screen.Open();
  }
  // Each row: its object's name and what it shows, or "-" when hidden.
  static std::vector<std::string> Rows(const ListView& list) {
    std::vector<std::string> rows;
    for (const auto& row : list.itemArr) {
      // The cast holds because ListScreen gives every one of its lists NameRow as the row class.
      const auto& named = static_cast<const NameRow&>(*row);
      rows.push_back(row->gameObject.ActiveSelf() ? std::string(row->gameObject.Name()) + " " +
                                                        std::string(named.label.GetText())
                                                  : "-");
    }
    return rows;
  }
  ListScreen screen{ui};
};

TEST_F(Lists, PreparedChildrenBecomeHiddenRowsInOrder) {
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_EQ(screen.names.itemTemplate.Name(), "First");
  EXPECT_EQ(screen.names.itemArr[2]->index, 3);
  EXPECT_EQ(screen.plain.itemTemplate.Name(), "Only");
}

TEST_F(Lists, LongerListsCloneTheFirstRowAndShorterOnesHideTheRest) {
  std::vector<std::string> five{"a", "b", "c", "d", "e"};
  screen.names.update(five);
  // A clone keeps the object name of the row it was copied from, so rows 4 and 5 read "First"
  // although they show d and e.
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"First a#1", "Second b#2", "Third c#3",
                                                          "First d#4", "First e#5"}));
  gui::GameObject fourth = screen.names.itemArr[3]->gameObject;
  EXPECT_EQ(fourth.Parent().Name(), "Content");
  // The clone also starts at the template's own local position, 0,-10 in the prefab; nothing in
  // this tree lays the rows out.
  EXPECT_EQ(fourth.LocalPosition(), (gui::Vec3{0, -10, 0}));
  auto* row4 = static_cast<NameRow*>(screen.names.itemArr[3].get());
  EXPECT_EQ(row4->created, 1);

  screen.names.update(std::vector<std::string>{"x", "y"});
  EXPECT_EQ(Rows(screen.names),
            (std::vector<std::string>{"First x#1", "Second y#2", "-", "-", "-"}));
  screen.names.update(five);
  EXPECT_EQ(screen.names.itemArr.size(), 5u);  // rows are reused, never made again
}

TEST_F(Lists, AnEmptyListHidesEveryRowAndAnAbsentOneChangesNothing) {
  screen.names.update(std::vector<std::string>{"a"});
  // A null vector means there is no data to draw, so row 1 still shows "a"; the empty vector below
  // is data with no entries and hides it.
  screen.names.update(static_cast<const std::vector<std::string>*>(nullptr));
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"First a#1", "-", "-"}));
  screen.names.update(std::vector<std::string>{});
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(Lists, AGapStopsTheList) {
  std::string a = "a", c = "c";
  // The null in position 2 ends the drawing: c is not moved up into row 2, nor drawn in its own
  // row 3.
  screen.names.update(std::vector<const std::string*>{&a, nullptr, &c});
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"First a#1", "-", "-"}));
}

TEST_F(Lists, OneRowUpdates) {
  std::string b = "b";
  // Position 2 is itemArr[1]; the single-row overload leaves the other rows as they were, here
  // hidden.
  screen.names.update(&b, 2);
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"-", "Second b#2", "-"}));
  screen.names.update(static_cast<const std::string*>(nullptr), 2);
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"-", "-", "-"}));
  // Further than one beyond the last row: the rows between are made and wait hidden.
  screen.names.update(&b, 5);
  EXPECT_EQ(Rows(screen.names), (std::vector<std::string>{"-", "-", "-", "-", "First b#5"}));
}

TEST_F(Lists, AContainerWithoutRowsHasNothingToCloneAndSaysSo) {
  screen.empty.update(std::vector<std::string>{"a"});
  // Empty's Holder has no child to serve as the template, so the update leaves one log line and no
  // row, and the next list still works.
  EXPECT_TRUE(screen.empty.itemArr.empty());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"ListView has no row to clone"});
  screen.plain.update(std::vector<std::string>{"p", "q"});
  EXPECT_EQ(Rows(screen.plain), (std::vector<std::string>{"Only p#1", "Only q#2"}));
}

TEST_F(Lists, SetActiveShowsOrHidesTheWholeList) {
  screen.names.SetActive(false);
  // The list's own object, Scroll, is switched off, not the rows one by one.
  EXPECT_FALSE(Find("Test/UI_List", "Scroll").ActiveSelf());
}

}  // namespace
}  // namespace orbit
