// The settings screen and the language switch, driven as the user does on the headless host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit {
namespace {

// Drives the settings screen and the language list by slider, toggles, rows and dialog buttons,
// then compares what is shown and what the host recorded. A changed setting reaches the client
// configuration at once, and closing the screen saves it and emits an event. Choosing another
// language goes through a confirmation dialog; confirming sets the language, saves and asks the
// game to quit, while cancelling leaves things as they were. Many tests mark the journal just
// before an action, so that the comparison covers that action alone, including the order of its
// lines.
constexpr const char* kSetting = "Menu/UI_GameSetting";
constexpr const char* kSwitch = "Menu/UI_LanguageSwitch";

struct SettingsScreen : testing::ScreenFixture {
  float SliderValue() const { return Find(kSetting, "DragSpeedSlider").Get<gui::Slider>().Value(); }
  bool ToggleOn(std::string_view path) const {
    return Find(kSetting, path).Get<gui::Toggle>().IsOn();
  }
  // Each language row: its name, and "*" when marked as the current language.
  std::vector<std::string> LanguageRows() const {
    std::vector<std::string> rows;
    gui::GameObject content = Find(kSwitch, "List|Viewport|Content");
    for (size_t i = 0; i < content.ChildCount(); ++i) {
      gui::GameObject row = content.Child(i);
      // Inactive children are left out, so the result lists what the user sees, in list order.
      if (!row.ActiveSelf()) continue;
      // The marker is appended with a space before it, so a marked row reads as its name followed
      // by " *".
      rows.push_back(std::string(row.FindDirectChild("Title").Get<gui::Text>().GetText()) +
                     (row.FindDirectChild("Mark").ActiveSelf() ? " *" : ""));
    }
    return rows;
  }
};

TEST_F(SettingsScreen, ShowsTheStoredSettingsAndTheDragSpeedTimesAHundredRoundedDown) {
  struct Case {
    float speed;
    const char* shown;
  };
  // 0.755 gives 75.5 and must show 75, which tells rounding down from rounding to nearest. 0.29f
  // is slightly below 0.29: multiplied by 100 in float it rounds to exactly 29, but in double it
  // stays just under 29 and rounding down would show 28.
  for (Case c : {Case{0.755f, "75"}, Case{1.0f, "100"}, Case{0.29f, "29"}, Case{0.0f, "0"}}) {
    t.host.clientConfig.screenDragSpeed = c.speed;
    // Music is off while sound keeps its default, so a toggle bound to the wrong setting would be
    // noticed.
    t.host.clientConfig.musicOn = false;
    t.runtime.ui.Open(kSetting);
    EXPECT_EQ(TextOf(kSetting, "DragSpeedSlider|Value"), c.shown) << c.speed;
    EXPECT_FLOAT_EQ(SliderValue(), c.speed);
    EXPECT_FALSE(ToggleOn("BGMToggle"));
    EXPECT_TRUE(ToggleOn("SoundToggle"));
    // Closing lets the next pass open the screen afresh with the next stored speed.
    t.runtime.ui.Close(kSetting);
  }
  // The screen is closed by now, but its objects still exist and keep the texts of the last
  // showing.
  EXPECT_EQ(TextOf(kSetting, "Title"), "设置");
  EXPECT_EQ(TextOf(kSetting, "BGMToggle|On"), t.runtime.texts.GetText("UI_GameSetting_On"));
  EXPECT_EQ(TextOf(kSetting, "Language|Text"), "简体中文");
}

TEST_F(SettingsScreen, ChangesTakeEffectAtOnceAndClosingSavesAndTellsTheHost) {
  t.runtime.ui.Open(kSetting);
  MarkJournal();
  ASSERT_TRUE(t.host.input.SetSlider(kSetting, "DragSpeedSlider", 1.25f));
  ASSERT_TRUE(t.host.input.Click(kSetting, "AttackLineToggle"));
  ASSERT_TRUE(t.host.input.Click(kSetting, "BGMToggle"));
  ASSERT_TRUE(t.host.input.Click(kSetting, "SoundToggle"));
  EXPECT_EQ(TextOf(kSetting, "DragSpeedSlider|Value"), "125");
  // The whole list is compared: one line per change, in the order made, and no save yet.
  EXPECT_EQ(JournalSinceMark(), (std::vector<std::string>{
                                    "ClientConfig.ScreenDragSpeed = 1.25",
                                    "ClientConfig.IsAttackLineOn = false",
                                    "ClientConfig.IsMusicOn = false",
                                    "ClientConfig.IsSoundOn = false",
                                }));
  for (const char* line :
       {"UISetting:onToggleAttack", "UISetting:onToggleMusic", "UISetting:onToggleSound"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kSetting, "CloseButton"));
  EXPECT_FALSE(t.host.gui.IsShown(kSetting));
  // Closing comes first, then the save, then the event, so a listener to the event runs after the
  // save.
  EXPECT_EQ(JournalSinceMark(), (std::vector<std::string>{
                                    "UGuiManager.Close(Menu/UI_GameSetting)",
                                    "ClientConfig.Save()",
                                    "EventDispatcher.Emit(GameSettingChanged, none)",
                                }));
}

TEST_F(SettingsScreen, ClosingWithoutChangesStillSavesAndEmits) {
  t.runtime.ui.Open(kSetting);
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kSetting, "CloseButton"));
  // The prefix matches value changes as well as the save, so this also shows that closing writes
  // no setting again.
  EXPECT_EQ(JournalSinceMark("ClientConfig"), std::vector<std::string>{"ClientConfig.Save()"});
  EXPECT_EQ(JournalSinceMark("EventDispatcher.Emit"),
            std::vector<std::string>{"EventDispatcher.Emit(GameSettingChanged, none)"});
}

// The list holds the two languages of the table; a host in any other language (English
// included) finds no row of its own, so none is marked and the settings screen shows no name.
TEST_F(SettingsScreen, TheLanguageListMarksTheCurrentLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> rows;
    const char* name;  // on the settings screen's language button
  };
  const Case cases[] = {
      {"Chinese", {"简体中文 *", "繁體中文"}, "简体中文"},
      {"ChineseSimplified", {"简体中文 *", "繁體中文"}, "简体中文"},
      {"ChineseTraditional", {"简体中文", "繁體中文 *"}, "繁體中文"},
      {"English", {"简体中文", "繁體中文"}, ""},
      {"German", {"简体中文", "繁體中文"}, ""},
  };
  for (const Case& c : cases) {
    // The language is set before the screens open, since the name and the mark are read as drawn
    // at that opening.
    t.host.language.SetLanguage(c.language);
    t.runtime.ui.Open(kSetting);
    // For English and German the expected text is empty, not the name of some default language.
    EXPECT_EQ(TextOf(kSetting, "Language|Text"), c.name) << c.language;
    ASSERT_TRUE(t.host.input.Click(kSetting, "Language"));
    EXPECT_EQ(LanguageRows(), c.rows) << c.language;
    // Both screens are closed so that the next case opens them anew under its own language.
    t.runtime.ui.Close(kSwitch);
    t.runtime.ui.Close(kSetting);
  }
}

// Every unmarked row asks and, confirmed, switches to its own tag; from English either
// Chinese row is the way back.
TEST_F(SettingsScreen, AConfirmedRowSwitchesToItsLanguage) {
  struct Case {
    const char* language;
    const char* row;
    const char* chosen;
  };
  const Case cases[] = {
      {"Chinese", "Row2", "ChineseTraditional"},
      {"ChineseTraditional", "Row1", "ChineseSimplified"},
      {"English", "Row1", "ChineseSimplified"},
      {"English", "Row2", "ChineseTraditional"},
  };
  for (const Case& c : cases) {
    // A confirmed switch changes the language and requests a quit, so each case gets its own
    // runtime and starts without the effects of the one before.
    testing::TestRuntime run;
    run.host.language.SetLanguage(c.language);
    run.runtime.ui.Open(kSwitch);
    ASSERT_TRUE(run.host.input.Click(kSwitch, std::string("List|Viewport|Content|") + c.row))
        << c.language << " " << c.row;
    ASSERT_TRUE(run.host.input.ConfirmDialog()) << c.language << " " << c.row;
    EXPECT_EQ(run.host.language.GetLanguage(), c.chosen) << c.language << " " << c.row;
    // Confirming also requests the quit, because the new language is taken up at the next start.
    EXPECT_TRUE(run.host.language.QuitRequested()) << c.language << " " << c.row;
  }
}

TEST_F(SettingsScreen, PressingTheCurrentLanguageDoesNothingAndCancellingKeepsEverything) {
  t.host.language.SetLanguage("Chinese");
  t.runtime.ui.Open(kSetting);
  // Both screens are opened so that the end of the test can show that cancelling closes neither.
  t.runtime.ui.Open(kSwitch);
  MarkJournal();
  // The click itself must succeed: the marked row can be pressed but opens no dialog and writes
  // nothing to the journal.
  ASSERT_TRUE(t.host.input.Click(kSwitch, "List|Viewport|Content|Row1"));  // the marked row
  EXPECT_EQ(t.host.gui.CurrentDialog(), nullptr);
  EXPECT_TRUE(JournalSinceMark().empty());

  ASSERT_TRUE(t.host.input.Click(kSwitch, "List|Viewport|Content|Row2"));
  EXPECT_EQ(
      JournalSinceMark(),
      std::vector<std::string>{"UGuiManager.ShowDailogByScript(切换语言需要重启游戏，确定切换吗？"
                               ", 确定, 取消)"});
  // Cancelling must undo nothing, because nothing has been changed while the dialog is open.
  ASSERT_TRUE(t.host.input.CancelDialog());
  // The tag stays exactly "Chinese"; it is not rewritten to "ChineseSimplified", although both
  // mark the same row.
  EXPECT_EQ(t.host.language.GetLanguage(), "Chinese");
  EXPECT_FALSE(t.host.language.QuitRequested());
  EXPECT_TRUE(t.host.gui.IsShown(kSwitch));
  EXPECT_TRUE(t.host.gui.IsShown(kSetting));
}

// The whole switch: settings changed, traditional Chinese chosen and confirmed; the settings
// are saved before the game quits; a new runtime on the same preference store starts in
// traditional Chinese, with the settings kept and its load-time texts in that language.
TEST_F(SettingsScreen, ASwitchToTraditionalChineseSavesQuitsAndTheNextStartIsInIt) {
  t.runtime.ui.Open(kSetting);
  // This changed setting is what the save during the switch has to carry over, as the settings
  // screen is never closed by its button here.
  ASSERT_TRUE(t.host.input.Click(kSetting, "BGMToggle"));
  ASSERT_TRUE(t.host.input.Click(kSetting, "Language"));
  ASSERT_TRUE(t.host.input.Click(kSwitch, "List|Viewport|Content|Row2"));
  // Marking after the row click keeps the line that shows the dialog out of the comparison.
  MarkJournal();
  ASSERT_TRUE(t.host.input.ConfirmDialog());
  // The save must come before the quit, or the music change would be missing at the next start.
  // The list has no close of the settings screen, so the save belongs to the switch itself.
  EXPECT_EQ(JournalSinceMark(), (std::vector<std::string>{
                                    "LanguageMgr.SetLanguage(ChineseTraditional)",
                                    "UGuiManager.Close(Menu/UI_LanguageSwitch)",
                                    "ClientConfig.Save()",
                                    "LanguageMgr.GameQuit()",
                                }));
  EXPECT_TRUE(t.host.language.QuitRequested());

  // The new runtime shares the preference store with the first one, so the language and the music
  // setting found below have come through that store.
  testing::TestRuntime next(t.host.preferences);
  EXPECT_EQ(next.host.language.GetLanguage(), "ChineseTraditional");
  EXPECT_FALSE(next.host.clientConfig.IsMusicOn());
  // This text is read before any screen opens, so it shows that texts loaded at the start already
  // use the stored language.
  EXPECT_EQ(next.runtime.serverError.Get(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, 0),
            "購買成功");
  next.runtime.ui.Open(kSetting);
  // The fixture's TextOf reads from the first runtime, so the second one is searched directly.
  EXPECT_EQ(std::string(next.host.input.Find(kSetting, "Title").Get<gui::Text>().GetText()),
            "設定");
  EXPECT_EQ(std::string(next.host.input.Find(kSetting, "Language|Text").Get<gui::Text>().GetText()),
            "繁體中文");
}

}  // namespace
}  // namespace orbit
