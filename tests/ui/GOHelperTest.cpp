/*
 * Binds a screen's layout table to a widget tree made from prefab text and checks what ends up in
 * the screen's fields, in the log and in its handlers. The fixture adds the prefab, registers the
 * screen and opens it; the screen's Create then passes the table to Init, which fills the fields
 * by path. Some entries name a widget or component the prefab lacks, so the tests can show that a
 * failed entry is logged and the others are still bound. Each test gets a new fixture, and so a
 * log that starts with that one opening.
 */
#include "orbit/ui/base/GOHelper.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "orbit/platform/gui/BarcodeCam.hpp"
#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit {
namespace {

// Indentation gives the nesting, and the word after a name its component. Plain and NoTimer have
// none, so the Image and TimerItem entries that name them must fail although the widgets exist.
// Label starts as "raw", which tells an untouched label from a localised one.
constexpr const char* kBindPrefab = R"(UI_Bind
  Top
    Middle
      Leaf Text text=leaf
  Label Text text=raw
  Icon Image
  Anim Timer
  NoTimer
  Ok Button
  Music Toggle
  Speed Slider max=2
  Name InputField
  Code BarcodeCam
  Plain
  Rows
    Content
      Row
  Panel
)";

// Keeps the object it is handed, so a test can see that binding passed on the widget as well as
// setting the screen's pointer.
class Panel final : public SubPanel {
 public:
  void InitUI(gui::GameObject object) override { given = object; }
  gui::GameObject given;
};

// Row's base takes the screen type as a template argument while the screen's table names Row, so
// one of the two has to be declared ahead.
class BindScreen;

// A row that only keeps the screen it was made for.
class Row final : public ListViewItemOf<int, BindScreen> {
 public:
  using ListViewItemOf<int, BindScreen>::ListViewItemOf;
  void setData(const int&) override {}
  BindScreen& Screen() const { return screen_; }
};

// A screen whose layout uses every kind, with one broken path and one missing timer.
class BindScreen final : public UIBase {
 public:
  explicit BindScreen(UIManager& ui) : UIBase(ui, "Test/UI_Bind") {}

  void Create() override {
    // Order matters to the tests: the expected log lines follow the order of the failing entries
    // here, and on one widget the Bind handler is expected to run before the Listen handler.
    Init(Layout<BindScreen>{
        {"Widget",
         {Bind(&BindScreen::leaf, "Top|Missing|Leaf"), Bind(&BindScreen::top, "Top"),
          Bind(&BindScreen::self, ""), Bind(&BindScreen::panel, "Panel", subPanel)}},
        {"Text_Language", {Bind(&BindScreen::label, "Label", "UI_GameSetting_Title")}},
        {"Image", {Bind(&BindScreen::icon, "Icon"), Bind(&BindScreen::noImage, "Plain")}},
        {"TimerItem", {Bind(&BindScreen::anim, "Anim"), Bind(&BindScreen::noTimer, "NoTimer")}},
        {"List", {Bind(&BindScreen::rows, "Rows", ItemClass<Row>(*this))}},
        {"Text", {Bind(&BindScreen::leafText, "Top|Middle|Leaf")}},
        {"Button",
         {Bind(&BindScreen::ok, "Ok", &BindScreen::OnNumber, 7),
          Listen("Ok", &BindScreen::OnClick)}},
        {"Toggle",
         {Bind(&BindScreen::music, "Music", &BindScreen::OnState),
          Listen("Music", &BindScreen::OnText, std::string("fixed"))}},
        {"Slider", {Bind(&BindScreen::speed, "Speed", &BindScreen::OnValue)}},
        {"InputField", {Bind(&BindScreen::name, "Name")}},
        {"BarcodeCam", {Bind(&BindScreen::code, "Code")}},
    });
  }

  void OnNumber(int n) { calls.push_back("number " + std::to_string(n)); }
  void OnClick() { calls.push_back("click"); }
  void OnState(bool on) { calls.push_back(on ? "on" : "off"); }
  void OnText(const std::string& t) { calls.push_back("text " + t); }
  // Tenths as a whole number keep the text short: 1.5 is recorded as "value 15", not with the six
  // decimals std::to_string gives a float.
  void OnValue(float v) { calls.push_back("value " + std::to_string(static_cast<int>(v * 10))); }

  gui::GameObject leaf, top, self;
  Panel subPanel;
  // Starts null, so finding it equal to &subPanel proves that the layout entry set it.
  Panel* panel = nullptr;
  UIText label;
  UIImage icon, noImage;
  UITimer anim, noTimer;
  ListView rows;
  gui::Text leafText;
  gui::Button ok;
  gui::Toggle music;
  gui::Slider speed;
  gui::InputField name;
  gui::BarcodeCam code;
  std::vector<std::string> calls;
};

// The screen member is built from the base fixture's ui before the constructor body runs, so
// Register gets a finished object. The prefab is added before Open, which needs it.
struct LayoutBinding : testing::UiFixture {
  LayoutBinding() {
    AddPrefab("Test/UI_Bind", kBindPrefab);
    ui.Register(screen);
    ui.Open("Test/UI_Bind");
  }
  gui::GameObject At(std::string_view path) { return Find("Test/UI_Bind", path); }
  BindScreen screen{ui};
};

TEST_F(LayoutBinding, AMissingMiddleNameLogsBothLinesAndTheRestIsBound) {
  // The missing path gives two lines, the first from the path lookup and the second from the
  // binding. Plain is found but has no Image, so it gives one. Comparing the whole list also shows
  // that no other entry complained.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"*** Can not find widget: Top|Missing|Leaf",
                                                  "widget Top|Missing|Leaf doesn't exist",
                                                  "widget Plain has no Image",
                                                  "TimerItem NoTimer doesn't exist"}));
  EXPECT_TRUE(IsNil(screen.leaf));
  EXPECT_TRUE(IsNil(screen.noImage.GetComp()));
  EXPECT_TRUE(IsNil(screen.noTimer.GetComp()));
  EXPECT_EQ(screen.top, At("Top"));
  EXPECT_EQ(screen.leafText.GetText(), "leaf");
  EXPECT_EQ(screen.icon.GetImageObj(), At("Icon"));
  EXPECT_EQ(screen.anim.GetComp().Object(), At("Anim"));
  EXPECT_EQ(screen.name.Object(), At("Name"));
  EXPECT_EQ(screen.code.Object(), At("Code"));
}

TEST_F(LayoutBinding, APathlessEntryBindsTheRoot) {
  EXPECT_EQ(screen.self, screen.gameObject);
  // The root itself carries the Button, so an empty path has to find the component there and not
  // on a child.
  AddPrefab("Test/UI_Row", "UI_Row Button\n");
  struct RowScreen final : UIBase {
    explicit RowScreen(UIManager& ui) : UIBase(ui, "Test/UI_Row") {}
    void Create() override { Init(Layout<RowScreen>{{"Button", {Listen("", &RowScreen::Press)}}}); }
    void Press() { ++presses; }
    int presses = 0;
  } rowScreen(ui);
  ui.Register(rowScreen);
  ui.Open("Test/UI_Row");
  EXPECT_TRUE(host.input.Click("Test/UI_Row", ""));
  EXPECT_EQ(rowScreen.presses, 1);
}

TEST_F(LayoutBinding, HandlersGetTheEventValueOrTheirParameter) {
  struct Case {
    std::function<bool()> act;
    std::vector<std::string> calls;
  };
  // Ok ignores the event and passes the 7 from the table. Music calls OnState with the new state,
  // then OnText with its fixed parameter, whichever way it is switched.
  const Case cases[] = {
      {[&] { return host.input.Click("Test/UI_Bind", "Ok"); }, {"number 7", "click"}},
      {[&] { return host.input.SetToggle("Test/UI_Bind", "Music", true); }, {"on", "text fixed"}},
      {[&] { return host.input.SetToggle("Test/UI_Bind", "Music", false); }, {"off", "text fixed"}},
      {[&] { return host.input.SetSlider("Test/UI_Bind", "Speed", 1.5f); }, {"value 15"}},
  };
  for (const Case& c : cases) {
    screen.calls.clear();
    EXPECT_TRUE(c.act());
    EXPECT_EQ(screen.calls, c.calls);
  }
}

TEST_F(LayoutBinding, LabelsAreLocalisedOnceAtBinding) {
  EXPECT_EQ(screen.label.text.GetText(), "Localised title");
  // Changes the text behind the key after binding. If opening the screen again looked the key up
  // once more, the label would read "Changed".
  texts.texts_["UI_GameSetting_Title"] = "Changed";
  ui.Close("Test/UI_Bind");
  ui.Open("Test/UI_Bind");
  EXPECT_EQ(screen.label.text.GetText(), "Localised title");
}

TEST_F(LayoutBinding, SubPanelsAndListsGetTheirObjectsAndOwner) {
  EXPECT_EQ(screen.panel, &screen.subPanel);
  EXPECT_EQ(screen.subPanel.given, At("Panel"));
  ASSERT_EQ(screen.rows.itemArr.size(), 1u);
  // The list holds its items by a base type; the cast gives null if the item was not made as the
  // Row class named in the table.
  const auto* row = dynamic_cast<const Row*>(screen.rows.itemArr[0].get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(&row->Screen(), &screen);
  EXPECT_EQ(screen.rows.itemArr[0]->gameObject, At("Rows|Content|Row"));
}

TEST_F(LayoutBinding, GetObjectFollowsPathsAndNamesTheWholePathWhenAStepIsMissing) {
  struct Case {
    const char* path;
    const char* found;  // name of the object found, or null
  };
  // "Leaf" alone is found two levels below Top, so a name is not limited to direct children. The
  // empty step in "Top||Leaf" counts as missing and is not skipped.
  const Case cases[] = {
      {"", "UI_Bind"},  {"Top", "Top"},        {"Top|Middle|Leaf", "Leaf"},
      {"Leaf", "Leaf"}, {"Top|Nope", nullptr}, {"Top||Leaf", nullptr},
  };
  GOHelper& helper = ui.Helper();
  for (const Case& c : cases) {
    // Opening the screen has already logged its binding failures, and earlier rows may have added
    // their own; each row must see only its own lines.
    host.log.Clear();
    gui::GameObject object = helper.GetObject(screen.gameObject, c.path);
    if (c.found == nullptr) {
      EXPECT_TRUE(IsNil(object)) << c.path;
      EXPECT_EQ(LogLines(),
                std::vector<std::string>{std::string("*** Can not find widget: ") + c.path});
    } else {
      EXPECT_EQ(object.Name(), c.found) << c.path;
      EXPECT_TRUE(LogLines().empty());
    }
  }
  // A nil starting object gives a nil result, so callers can pass on a failed lookup.
  EXPECT_TRUE(IsNil(helper.GetObject(gui::GameObject(), "Top")));
}

}  // namespace
}  // namespace orbit
