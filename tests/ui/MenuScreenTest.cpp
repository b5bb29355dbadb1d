// The main menu and the start-up notice, driven as the host and the user do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/ui/galaxy/UISkinOccupyDisplay.hpp"

namespace orbit {
namespace {

constexpr const char* kMenu = "Menu/UI_MenuMain";
constexpr const char* kNotice = "Menu/UI_Notice";

// Prepares the player's data but does not send it, so each test decides when the player becomes
// known, and sends it before the menu opens. The data stays in a field because Refresh sends all
// of it again with only the trophies changed.
struct MenuScreen : testing::ScreenFixture {
  MenuScreen() {
    me.uiPlayerId = 42;
    me.uiPlayerLevel = 3;
    me.uiCupNum = 30;  // tier 3: three stars
  }
  void Open() {
    t.runtime.ui.Open(kMenu);
    t.host.input.Tick();  // sprites load
  }
  void Refresh(uint32_t cups) {
    me.uiCupNum = cups;
    SendAvatar(me);  // fires "Player_Data_Refresh"
    t.host.input.Tick();
  }
  // Each star: "bright", "dark" or "hidden".
  std::vector<std::string> Stars() const {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) {
      std::string path = "Top|Rank|Icon|Stars|star" + std::to_string(i);
      // Whether a star is shown is asked first, since a hidden star may still hold a sprite from
      // an earlier tier.
      if (!Shown(kMenu, path)) {
        out.push_back("hidden");
      } else {
        std::string sprite = SpriteOf(kMenu, path);
        // A sprite of another name is passed on as it is, so a failing comparison prints what was
        // really there.
        out.push_back(sprite == "rank_star_bright" ? "bright"
                      : sprite == "rank_star_dark" ? "dark"
                                                   : sprite);
      }
    }
    return out;
  }

  stAvatarInfo me;
};

TEST_F(MenuScreen, ShowsThePlayersStandingAndFollowsTheFullPlayerData) {
  SendAvatar(me);
  Open();
  EXPECT_EQ(TextOf(kMenu, "Top|CupNum"), "30");
  EXPECT_EQ(TextOf(kMenu, "Top|Level"), "3");
  EXPECT_EQ(TextOf(kMenu, "Top|PlayerId"), "42");
  EXPECT_EQ(TextOf(kMenu, "Version"), "v1.0.0");
  EXPECT_EQ(TextOf(kMenu, "Top|Rank|Name"), Text("cfg_rankcupdata_m_cupNum_3"));
  EXPECT_EQ(SpriteOf(kMenu, "Top|Rank|Icon"), "rank_small_1");
  EXPECT_EQ(TextOf(kMenu, "SettingButton|Text"), Text("UI_MenuMain_SettingButton_Text"));

  // Stars 3, then the top tier's 0, then 2.
  EXPECT_EQ(Stars(), (std::vector<std::string>{"bright", "bright", "bright", "dark", "dark"}));
  Refresh(1550);
  // The top tier has no stars, and then all five objects are hidden instead of being drawn dark.
  EXPECT_EQ(Stars(), (std::vector<std::string>(5, "hidden")));
  EXPECT_EQ(TextOf(kMenu, "Top|Rank|Name"), Text("cfg_rankcupdata_m_cupNum_46"));
  Refresh(15);
  EXPECT_EQ(Stars(), (std::vector<std::string>{"bright", "bright", "dark", "dark", "dark"}));

  // Hidden, the menu no longer follows; shown again, it refreshes.
  t.runtime.ui.Close(kMenu);
  Refresh(60);
  // The player's data already holds 60 here, but the closed menu keeps the 15 it drew last; the
  // next opening reads the new number.
  EXPECT_EQ(TextOf(kMenu, "Top|CupNum"), "15");
  Open();
  EXPECT_EQ(TextOf(kMenu, "Top|CupNum"), "60");
  // The menu has been opened twice by now. A single listener shows that closing took the first one
  // away; otherwise each opening would add another and every refresh would be drawn several times.
  EXPECT_EQ(t.runtime.dispatcher.CountOn("Player_Data_Refresh"), 1u);
}

TEST_F(MenuScreen, TheRandomNameReplacesTheTypedNameOnlyWhenConfirmed) {
  SendAvatar(me);
  Open();
  ASSERT_TRUE(t.host.input.Type(kMenu, "InputName", "Typed"));
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kMenu, "RandomNameButton"));
  // The button only asks: the dialog gets the question and the texts of its two answers, and the
  // name field changes once the user confirms.
  EXPECT_EQ(JournalSinceMark(), std::vector<std::string>{"UGuiManager.ShowDailogByScript(" +
                                                         Text("UIMainMenu_NameChange") + ", " +
                                                         Text("ConfirmBoxData_Ensure") + ", " +
                                                         Text("ConfirmBoxData_Cancel") + ")"});
  ASSERT_TRUE(t.host.input.CancelDialog());
  auto typed = [&] {
    return std::string(Find(kMenu, "InputName").Get<gui::InputField>().GetText());
  };
  EXPECT_EQ(typed(), "Typed");

  ASSERT_TRUE(t.host.input.Click(kMenu, "RandomNameButton"));
  ASSERT_TRUE(t.host.input.ConfirmDialog());
  EXPECT_NE(typed(), "Typed");
  // This asks for a random name again and needs the same answer as the one the confirmation used,
  // so it holds only while GetRandomName repeats itself between the two calls.
  EXPECT_EQ(typed(), std::string(t.runtime.randomNameMgr.GetRandomName().value_or("")));
  EXPECT_TRUE(t.host.transport.Sent().empty());  // nothing goes to a server
}

TEST_F(MenuScreen, OfTwoWaitingUnlocksTheFirstIsAnnouncedAndTheListEmptied) {
  SendAvatar(me);
  // Going from level 3 to 9 in one step passes two unlocks, which leaves both waiting at once.
  UpdateAvatar(common::UpdateAvatarType_Level, 9);  // 3 -> 9
  ASSERT_EQ(t.runtime.playerManager.GetUnLockItem().size(), 2u);
  // The id has to be read before Open, because opening the menu empties the list and front() would
  // then have no element to give.
  uint32_t first = t.runtime.playerManager.GetUnLockItem().front()->uiItemId;
  Open();
  EXPECT_TRUE(t.host.gui.IsShown(UISkinOccupyDisplay::kScreenId));
  // The card names the item at the front of the list; the second one is dropped without a card of
  // its own.
  EXPECT_EQ(TextOf(UISkinOccupyDisplay::kScreenId, "Card|TitleBg|Title"),
            Text("cfg_equip_Name_" + std::to_string(first)));
  EXPECT_TRUE(t.runtime.playerManager.GetUnLockItem().empty());
}

TEST_F(MenuScreen, TheNoticeOpensWithTheMenuOnlyWhenTheHostHasAText) {
  SendAvatar(me);
  Open();
  EXPECT_FALSE(t.host.gui.IsShown(kNotice));
  // The journal is checked too, so a notice that was opened and closed again at once would also
  // fail.
  EXPECT_FALSE(t.host.journal.Contains("UGuiManager.Open(Menu/UI_Notice)"));

  // The host's texts are looked at when the menu's tree is built, so closing and reopening the old
  // tree would not bring up the notice.
  t.host.gui.RemoveUI(kMenu);  // a new tree of the menu asks again
  t.host.globals.titleText = "News";
  t.host.globals.contentText = "Servers restart at noon.";
  Open();
  ASSERT_TRUE(t.host.gui.IsShown(kNotice));
  EXPECT_EQ(TextOf(kNotice, "Title"), "News");
  EXPECT_EQ(TextOf(kNotice, "Content"), "Servers restart at noon.");
  ASSERT_TRUE(t.host.input.Click(kNotice, "CloseButton"));
  EXPECT_FALSE(t.host.gui.IsShown(kNotice));
}

TEST_F(MenuScreen, TheHeadChangeAnswerRefreshesTheHeadEvenWhenItFailed) {
  SendAvatar(me);
  Open();
  const std::string before = SpriteOf(kMenu, "Top|Head");
  const uint32_t head = 30060010;
  // The new head goes into the player's data first. The answer that follows carries a failure
  // code, yet the menu redraws from the data and so must show the new face.
  UpdateAvatar(common::UpdateAvatarType_HeadId, head);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT,
            L2CAckHeadResult{common::HeadResult_NotSignedIn});
  t.host.input.Tick();
  EXPECT_EQ(SpriteOf(kMenu, "Top|Head"), std::string(*t.runtime.dataUtil.GetHeadIcon(head)));
  // Guards against a head whose icon equals the old one, with which the check above would pass
  // without any redraw.
  EXPECT_NE(SpriteOf(kMenu, "Top|Head"), before);
}

TEST_F(MenuScreen, TheControlsLeadToTheOtherScreens) {
  SendAvatar(me);
  Open();
  struct Case {
    const char* control;
    const char* opens;
  };
  const Case cases[] = {
      {"SettingButton", "Menu/UI_GameSetting"}, {"RankButton", "Menu/UI_RankingList"},
      {"SocialButton", "Menu/UI_Social"},       {"Top|Head", "Menu/UI_Account"},
      {"ShareButton", "Menu/UI_Share"},         {"SkinButton", "Menu/UI_Skin"},
      {"ChatButton", "Menu/UI_Chat"},           {"askButton", "Menu/UI_Guide"},
  };
  // The opened screens are not closed between the clicks, so each control has to work with the
  // earlier ones still up. The mark and the filter keep just this click's openings, and exactly
  // one is expected.
  for (const Case& c : cases) {
    MarkJournal();
    ASSERT_TRUE(t.host.input.Click(kMenu, c.control)) << c.control;
    EXPECT_EQ(JournalSinceMark("UGuiManager.Open("),
              std::vector<std::string>{"UGuiManager.Open(" + std::string(c.opens) + ")"})
        << c.control;
  }
  // The help control opened the guide in review mode: shown whatever the level and marker.
  EXPECT_TRUE(t.host.gui.IsShown("Menu/UI_Guide"));
}

}  // namespace
}  // namespace orbit
