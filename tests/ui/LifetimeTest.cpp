#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "UiFixture.hpp"
#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/HeadlessLanguageMgr.hpp"
#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/base/KeyTextLookup.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"
#include "orbit/ui/base/UITimer.hpp"

namespace orbit {
namespace {

constexpr const char* kScreenId = "Test/UI_Lives";
constexpr const char* kPrefab = R"(UI_Lives
  Title Text text=title
  Icon Image
  Clock Timer duration=1000
  Rows
    Holder
      Row
        Label Text
        Go Button
)";

class LivesScreen;

// A row whose button tells the screen which row was pressed.
class GoRow final : public ListViewItemOf<std::string, LivesScreen> {
 public:
  using ListViewItemOf<std::string, LivesScreen>::ListViewItemOf;
  LivesScreen& Screen() const { return screen_; }
  void createUI() override {
    Init(Layout<GoRow>{{"Text", {Bind(&GoRow::label, "Label")}},
                       {"Button", {Listen("Go", &GoRow::OnGo)}}});
  }
  void setData(const std::string& name) override { label.SetText(name); }
  void OnGo();
  gui::Text label;
};

class LivesScreen final : public UIBase {
 public:
  explicit LivesScreen(UIManager& ui) : UIBase(ui, kScreenId) {}
  void Create() override {
    Init(Layout<LivesScreen>{
        {"Text", {Bind(&LivesScreen::title, "Title")}},
        {"Text_Language", {Bind(&LivesScreen::label, "Title", "UI_GameSetting_Title")}},
        {"Image", {Bind(&LivesScreen::icon, "Icon")}},
        {"TimerItem", {Bind(&LivesScreen::clock, "Clock")}},
        {"List", {Bind(&LivesScreen::rows, "Rows", ItemClass<GoRow>(*this))}}});
  }
  // What an answer that comes while the screen may be gone draws.
  void Draw() {
    title.SetText("drawn");
    label.SetText("UI_GameSetting_Title");
    label.SetActive(false);
    icon.SetSprite("atlas", "sprite");
    icon.setColor(1, 0, 0);
    icon.SetPer(0.5f);
    clock.start();
    rows.update(std::vector<std::string>{"a", "b", "c"});
    rows.update(static_cast<const std::string*>(nullptr), 2);
    rows.SetActive(false);
  }
  gui::Text title;
  UIText label;
  UIImage icon;
  UITimer clock;
  ListView rows;
  std::vector<int> pressed;
};

void GoRow::OnGo() {
  screen_.pressed.push_back(index);
}

struct Lives : testing::UiFixture {
  Lives() {
    AddPrefab(kScreenId, kPrefab);
    ui.Register(screen);
    screen.Open();
  }
  LivesScreen screen{ui};
};

// Binding the list again frees the first rows while their buttons still hold listeners; those
// must do nothing (under ASan the unguarded listener calls the freed row).
TEST_F(Lives, ARowBoundAgainAnswersItsButtonOnceThroughTheLiveRow) {
  screen.rows.update(std::vector<std::string>{"a"});
  screen.Create();  // binds the layout, and so the list, a second time
  screen.rows.update(std::vector<std::string>{"a"});
  ASSERT_TRUE(host.input.Click(kScreenId, "Rows|Holder|Row|Go"))
      << ::testing::PrintToString(LogLines());
  EXPECT_EQ(screen.pressed, std::vector<int>{1});
}

// Every row, the template's and the clones a longer list makes, holds the screen that bound the
// list, typed: no row looks it up or casts it.
TEST_F(Lives, EveryRowHoldsTheScreenThatBoundItsList) {
  static_assert(std::is_same_v<decltype(std::declval<const GoRow&>().Screen()), LivesScreen&>);
  screen.rows.update(std::vector<std::string>{"a", "b", "c"});
  ASSERT_EQ(screen.rows.itemArr.size(), 3u);
  for (const auto& made : screen.rows.itemArr) {
    const auto* row = dynamic_cast<const GoRow*>(made.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(&row->Screen(), &screen);
  }
}

// The same with a row class whose table is kept (built once for the class): its listeners refer
// to the table and to the row's life, whose slot a later row takes. The freed rows' listeners
// must find no owner in it, not the row now there.
constexpr const char* kKeptScreenId = "Test/UI_KeptLives";
constexpr const char* kKeptPrefab = R"(UI_KeptLives
  Rows
    Holder
      Row
        Go Button
)";

class KeptLivesScreen;

class KeptGoRow final : public ListViewItemOf<std::string, KeptLivesScreen> {
 public:
  using ListViewItemOf<std::string, KeptLivesScreen>::ListViewItemOf;
  void createUI() override {
    static const Layout<KeptGoRow> layout{{"Button", {Listen("Go", &KeptGoRow::OnGo)}}};
    Init(layout);
  }
  void setData(const std::string&) override {}
  void OnGo();
};

class KeptLivesScreen final : public UIBase {
 public:
  explicit KeptLivesScreen(UIManager& ui) : UIBase(ui, kKeptScreenId) {}
  void Create() override {
    Init(Layout<KeptLivesScreen>{
        {"List", {Bind(&KeptLivesScreen::rows, "Rows", ItemClass<KeptGoRow>(*this))}}});
  }
  ListView rows;
  std::vector<std::pair<const KeptGoRow*, int>> pressed;
};

void KeptGoRow::OnGo() {
  screen_.pressed.emplace_back(this, index);
}

TEST_F(Lives, ARowOfAKeptTableBoundAgainAnswersOnceThroughTheLiveRow) {
  AddPrefab(kKeptScreenId, kKeptPrefab);
  KeptLivesScreen kept{ui};
  ui.Register(kept);
  kept.Open();
  kept.rows.update(std::vector<std::string>{"a", "b"});
  kept.Create();  // the first rows are freed; the new ones take their lives' slots
  kept.rows.update(std::vector<std::string>{"a", "b"});
  ASSERT_TRUE(host.input.Click(kKeptScreenId, "Rows|Holder|Row|Go"))
      << ::testing::PrintToString(LogLines());
  ASSERT_EQ(kept.pressed.size(), 1u);
  EXPECT_EQ(kept.pressed[0].first, kept.rows.itemArr[0].get());
  EXPECT_EQ(kept.pressed[0].second, 1);
}

// An answer that draws after the tree was destroyed changes nothing and crashes nothing, for
// every kind of bound field: no screen needs a check of its own.
TEST_F(Lives, DrawingIntoADestroyedTreeChangesNothing) {
  host.gui.RemoveUI(kScreenId);
  size_t journal = host.journal.Lines().size();
  size_t log = host.log.Lines().size();
  screen.Draw();
  host.input.Advance(2000);  // sprite loads and timers of the host's next frames
  EXPECT_EQ(host.journal.Lines().size(), journal) << ::testing::PrintToString(host.journal.Lines());
  EXPECT_EQ(host.log.Lines().size(), log) << ::testing::PrintToString(LogLines());
  EXPECT_TRUE(screen.rows.itemArr.size() <= 1u);

  // Opening again builds a fresh tree that draws as usual.
  screen.Open();
  screen.Draw();
  EXPECT_EQ(Find(kScreenId, "Title").Get<gui::Text>().GetText(), "Localised title");
  EXPECT_EQ(screen.rows.itemArr.size(), 3u);
}

// A key without a row comes back as itself; the view must not be the caller's argument, which
// may be a temporary (under ASan the old view read the freed text).
TEST(TextLookupLifetime, AMissingKeyOutlivesTheArgument) {
  HostJournal journal;
  HeadlessLanguageMgr language(journal);
  CapturedLog log;
  Texts texts(log, language);
  KeyTextLookup keys;
  const TextLookup* lookups[] = {&texts, &keys};
  for (const TextLookup* lookup : lookups) {
    std::string_view text =
        lookup->GetText(std::string_view(std::string("a key that has no row in any table")));
    std::string_view again =
        lookup->GetText(std::string_view(std::string("a key that has no row in any table")));
    EXPECT_EQ(text, "a key that has no row in any table");
    EXPECT_EQ(again.data(), text.data());  // kept once
  }
}

}  // namespace
}  // namespace orbit
