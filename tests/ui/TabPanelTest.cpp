/*
 * Exercises a tab panel over a prefab with three toggles and three hidden pages, checking which
 * page is shown and how often each tab was refreshed. The fixture registers and opens the panel in
 * its constructor, so a test body starts after the first selection, with page A shown and refresh
 * counts of 1, 0 and 0. Some tests press toggles through the host's input, others call the panel
 * or a tab directly, and both routes end in the same page switching.
 */
#include "orbit/ui/base/TabPanel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"

namespace orbit {
namespace {

// A tab that counts its refreshes.
class CountingTab : public TabItem {
 public:
  CountingTab(UIManager& ui, std::string page, std::string toggle)
      : TabItem(ui, std::move(page), std::move(toggle)) {}
  void Create() override { ++creates; }
  void Reset() override { ++resets; }
  int creates = 0, resets = 0;
};
struct TabA final : CountingTab {
  explicit TabA(UIManager& ui) : CountingTab(ui, "Pages|A", "Toggles|AToggle") {}
};
struct TabB final : CountingTab {
  explicit TabB(UIManager& ui) : CountingTab(ui, "Pages|B", "Toggles|BToggle") {}
};
struct TabC final : CountingTab {
  explicit TabC(UIManager& ui) : CountingTab(ui, "Pages|C", "Toggles|CToggle") {}
};
// Neither path exists in the prefab, so both lookups fail.
struct TabMissing final : CountingTab {
  explicit TabMissing(UIManager& ui) : CountingTab(ui, "Pages|Nope", "Toggles|NopeToggle") {}
};

class Tabs final : public TabPanel {
 public:
  explicit Tabs(UIManager& ui) : TabPanel(ui, "Test/UI_Tabs") {}
  void Create() override {
    // The qualification is needed because the override of Create hides the base's template of the
    // same name.
    TabPanel::Create<TabA, TabB, TabC>();
    // Runs after the tabs are made, because Select finds a tab by its position in the list.
    Select(1);
  }
  // Positions count from 1 and the list from 0, so Tab(3) reads tabList[2]. There is no bounds
  // check, and the cast holds only while the tabs made here derive from CountingTab.
  CountingTab& Tab(int position) { return static_cast<CountingTab&>(*tabList[position - 1]); }
};

// The shared group makes the toggles exclude one another. The pages start hidden, so a page that
// is active was shown by the panel.
constexpr const char* kPrefab = R"(UI_Tabs
  Toggles
    AToggle Toggle group=Toggles
    BToggle Toggle group=Toggles
    CToggle Toggle group=Toggles
  Pages
    A hidden
    B hidden
    C hidden
)";

struct TabPanels : testing::UiFixture {
  TabPanels() {
    AddPrefab("Test/UI_Tabs", kPrefab);
    ui.Register(panel);
    panel.Open();
  }
  std::vector<int> Resets() {
    return {panel.Tab(1).resets, panel.Tab(2).resets, panel.Tab(3).resets};
  }
  // Joins the letters of the active pages: "A" means A alone, an empty string means none, and two
  // pages left on together would read "AB" and fail the comparison.
  std::string ShownPage() {
    std::string shown;
    for (const char* page : {"A", "B", "C"}) {
      if (Find("Test/UI_Tabs", std::string("Pages|") + page).ActiveSelf()) shown += page;
    }
    return shown;
  }
  bool Press(const char* toggle) {
    return host.input.Click("Test/UI_Tabs", std::string("Toggles|") + toggle);
  }
  Tabs panel{ui};
};

TEST_F(TabPanels, TabsAreMadeInOrderAndTheFirstSelectionShowsItsPage) {
  ASSERT_EQ(panel.tabList.size(), 3u);
  EXPECT_EQ(panel.Tab(2).position, 2);
  EXPECT_EQ(panel.Tab(2).parent, &panel);
  EXPECT_EQ((std::vector<int>{panel.Tab(1).creates, panel.Tab(2).creates, panel.Tab(3).creates}),
            (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ShownPage(), "A");
  EXPECT_EQ(Resets(), (std::vector<int>{1, 0, 0}));
}

TEST_F(TabPanels, EveryTurnOnRefreshesItsPageAlsoWhenChosenAgain) {
  struct Step {
    const char* press;
    std::string shown;
    std::vector<int> resets;
  };
  // The counts add up over the steps, starting from the 1, 0, 0 left by opening: pressing B gives
  // 1, 1, 0 and going back to A gives 2, 1, 0.
  const Step steps[] = {
      {"BToggle", "B", {1, 1, 0}},
      {"BToggle", "B", {1, 1, 0}},  // the chosen toggle of a group
                                    // stays on
      {"AToggle", "A", {2, 1, 0}},
      {"BToggle", "B", {2, 2, 0}},
      {"CToggle", "C", {2, 2, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    EXPECT_TRUE(Press(s.press));
    EXPECT_EQ(ShownPage(), s.shown);
    EXPECT_EQ(Resets(), s.resets);
  }
}

TEST_F(TabPanels, SelectOutsideTheTabsChangesNothing) {
  // Valid positions are 1 to 3, so these cover zero, a negative and one past the end.
  for (int position : {0, -1, 4}) {
    panel.Select(position);
    EXPECT_EQ(ShownPage(), "A");
    EXPECT_EQ(Resets(), (std::vector<int>{1, 0, 0}));
  }
  panel.Select(3);
  EXPECT_EQ(ShownPage(), "C");
  EXPECT_TRUE(panel.Tab(3).toggle.IsOn());
  EXPECT_FALSE(panel.Tab(1).toggle.IsOn());
  // Selecting the tab already chosen refreshes it.
  panel.Select(3);
  EXPECT_EQ(Resets(), (std::vector<int>{1, 0, 2}));
}

TEST_F(TabPanels, ADisabledTabHidesItsToggleAndPage) {
  panel.Tab(1).SetActive(false);
  EXPECT_FALSE(Find("Test/UI_Tabs", "Toggles|AToggle").ActiveSelf());
  EXPECT_EQ(ShownPage(), "");
  // Enabling the tab again brings back its toggle only; the page stays hidden until a selection
  // shows it.
  panel.Tab(1).SetActive(true);
  EXPECT_TRUE(Find("Test/UI_Tabs", "Toggles|AToggle").ActiveSelf());
  EXPECT_EQ(ShownPage(), "");
}

TEST_F(TabPanels, AMissingPageOrToggleIsLoggedAndTheTabDoesNothing) {
  // Drops the tabs made on opening, so that the missing one takes position 1.
  panel.tabList.clear();
  panel.TabPanel::Create<TabMissing>();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"*** Can not find widget: Pages|Nope",
                                                  "*** Can not find widget: Toggles|NopeToggle"}));
  panel.Select(1);
  panel.Tab(1).hide();
  EXPECT_EQ(panel.Tab(1).resets, 0);
}

TEST_F(TabPanels, APageControllerBoundByTheHostRefreshesWithItsPage) {
  struct PageController final : UIBase {
    using UIBase::UIBase;
    void Reset() override { ++resets; }
    int resets = 0;
  } controller(ui);
  AddPrefab("Test/UI_Tabs2", kPrefab);
  class Tabs2 final : public TabPanel {
   public:
    explicit Tabs2(UIManager& ui) : TabPanel(ui, "Test/UI_Tabs2") {}
    void Create() override { TabPanel::Create<TabA, TabB>(); }
  } tabs(ui);
  ui.Register(tabs);
  // Bound before Open, so the controller is in place when the tree appears.
  ui.RegisterPanel("Test/UI_Tabs2", "Pages|B", controller);
  tabs.Open();
  host.input.Click("Test/UI_Tabs2", "Toggles|BToggle");
  host.input.Click("Test/UI_Tabs2", "Toggles|AToggle");
  host.input.Click("Test/UI_Tabs2", "Toggles|BToggle");
  // B is turned on by the first and third clicks, with A in between to turn it off, which makes
  // two refreshes.
  EXPECT_EQ(controller.resets, 2);
}

}  // namespace
}  // namespace orbit
