/*
 * Checks the account page by sending server messages into the fixture's runtime, opening the page
 * and reading texts, sprites and bar fills back from its tree. The player's data goes in through
 * Avatar and SendSelf before the page opens, so the first drawing already has it. Calls to the
 * host are read from its journal, which Forget empties, so a test calls Forget before the action
 * whose calls it wants to see. Sprites are compared after NextFrame, because they are set
 * asynchronously. Expected texts are mostly looked up by text id, so most checks do not depend on
 * wording.
 */
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/tables/TableCells.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

using testing::RelationFixture;

constexpr const char* kAccount = "Menu/UI_Account";
constexpr const char* kTips = "Common/UI_TipsDesc";
constexpr const char* kSkinDetails = "Menu/UI_SkinAttr";

// The defaults of Avatar describe a player at level 2 with 40 experience and head 0, so a test
// spells out just what it is about. The clothes and weapon ids are fixed, and the loadout test
// relies on both: it looks up the skin names by 30010020 and 30000001.
struct UIAccountInfoTest : RelationFixture {
  void Avatar(uint32_t cups, uint16_t level = 2, uint32_t exp = 40, uint32_t head = 0) {
    stAvatarInfo me;
    me.szPlayerName = "Nova";
    me.uiCupNum = cups;
    me.uiPlayerLevel = level;
    me.uiExp = exp;
    me.uiExpDay = 5;
    me.uiExpDayMax = 50;
    me.uiHeadId = head;
    me.uiClothesId = 30010020;
    me.uiWeaponId = 30000001;
    SendAvatar(me);
  }
  float Fill(std::string_view path) const {
    return Find(kAccount, path).Get<gui::Image>().FillAmount();
  }
  // The shown rows of one of the loadout's lists (its first child is the hidden template).
  std::vector<gui::GameObject> Rows(std::string_view list) const {
    std::vector<gui::GameObject> shown;
    gui::GameObject holder = Find(kAccount, list);
    // Inactive rows stay in the holder as children, so they are filtered out here. Indexes into
    // the result therefore count shown rows: with the template at child 0, the first shown row is
    // at index 0 of the result but is a later child.
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
      if (holder.Child(i).ActiveSelf()) shown.push_back(holder.Child(i));
    }
    return shown;
  }
  // What the rows show: an attribute row its text, a skill row its name and description.
  std::vector<std::string> RowTexts() const {
    // Attributes come first and skills after them, so one vector covers both lists and index 0 is
    // the first attribute row.
    std::vector<std::string> texts;
    for (gui::GameObject row : Rows("Attr|AttrList")) {
      texts.emplace_back(SysUtil::FindPath(row, "Attr").Get<gui::Text>().GetText());
    }
    for (gui::GameObject row : Rows("Attr|SkillList")) {
      texts.push_back(std::string(SysUtil::FindPath(row, "Name").Get<gui::Text>().GetText()) +
                      " / " +
                      std::string(SysUtil::FindPath(row, "Des").Get<gui::Text>().GetText()));
    }
    return texts;
  }
  // The value is put into the attribute's own display text, so the expectation follows that text
  // if it changes.
  std::string Attr(int id, int64_t value) const {
    return FormatText(Text("cfg_attrid_AttrDisplay_" + std::to_string(id)), {value});
  }
  std::string Skill(std::string_view id) const {
    return Text("cfg_skill_SkillName_" + std::string(id)) + " / " +
           Text("cfg_skill_SkillDes_" + std::string(id));
  }
};

TEST_F(UIAccountInfoTest, TheInformationPageShowsThePlayerAndTheTier) {
  Avatar(20);
  // The four counts checked below are 3, 12, 7 and 0, so the third argument, 1, shows up in none
  // of them.
  SendSelf(3, 12, 1, 7);
  rt.ui.Open(kAccount);
  EXPECT_EQ(TextAt(kAccount, "Title"), Text("UI_Account_Information_Text"));
  EXPECT_EQ(TextAt(kAccount, "Information|Name"), "Nova");
  EXPECT_EQ(TextAt(kAccount, "Information|Id"), "ID: 10001");
  EXPECT_EQ(TextAt(kAccount, "Information|Lv1"), "2");
  EXPECT_EQ(TextAt(kAccount, "Information|Exp"), "40/120");
  EXPECT_EQ(TextAt(kAccount, "Information|TodayExp"), "5/50");
  // The level bar is the experience over the 120 shown beside it: 40/120 is a third. That has no
  // exact float value, hence the tolerance.
  EXPECT_NEAR(Fill("Information|LvBar"), 1.0 / 3, 1e-6);
  // 20 trophies: tier 2 (15 to 29), bar 5/15, two stars of five.
  EXPECT_NEAR(Fill("Information|CupBar"), 5.0 / 15, 1e-6);
  EXPECT_EQ(TextAt(kAccount, "Information|RankName2"), Text("cfg_rankcupdata_m_cupNum_2"));
  // The star sprites are requested through SetScriptSpriteAsync, so they are in place only after a
  // frame. Star2 and Star3 are the two sides of the limit: with two stars earned, the second is
  // bright and the third dark.
  NextFrame();
  EXPECT_EQ(SpriteAt(kAccount, "Information|Tier|Stars|Star2"), "rank_star_bright");
  EXPECT_EQ(SpriteAt(kAccount, "Information|Tier|Stars|Star3"), "rank_star_dark");
  EXPECT_TRUE(
      Journaled("UGuiManager.SetScriptSpriteAsync(Star1, Assets/ABRes/UI/Common/Texture/"
                "rank, rank_star_bright)"));
  EXPECT_EQ(TextAt(kAccount, "Information|Follow|Count"), "3");
  EXPECT_EQ(TextAt(kAccount, "Information|Fans|Count"), "12");
  EXPECT_EQ(TextAt(kAccount, "Information|Visitor|Count"), "7");
  EXPECT_EQ(TextAt(kAccount, "Information|Message|Count"), "0");

  // Without this check a bubble left open earlier would make the one after the click pass for the
  // wrong reason.
  ASSERT_FALSE(t.host.gui.IsShown(kTips));
  Click(kAccount, "Information|RankInfo");
  ASSERT_TRUE(t.host.gui.IsShown(kTips));
  // Tier 2 ends at 29 trophies, so tier 3 begins at 30 and a player with 20 still needs 10. The
  // tips name that next tier and the missing number.
  EXPECT_EQ(TextAt(kTips, "Content|Text"),
            FormatText(Text("UIPlayerInfo_NextcupTips"),
                       {Text("cfg_rankcupdata_m_cupNum_3"), int64_t{10}}));
  EXPECT_EQ(Find(kTips, "Content").Position().x, 120);
  EXPECT_EQ(Find(kTips, "Content").Position().y, 40);
}

TEST_F(UIAccountInfoTest, TheTopTierHidesTheStarsAndTheTopLevelShowsAFullBar) {
  // 1550 trophies and level 255 are the upper ends. The 10 experience would give a nearly empty
  // bar at level 2 (10/120), so a fill of exactly 1 shows that the top level ignores it.
  Avatar(1550, 255, 10);
  rt.ui.Open(kAccount);
  EXPECT_FALSE(Visible(kAccount, "Information|Tier|Stars"));
  EXPECT_EQ(Fill("Information|LvBar"), 1.0f);
  Click(kAccount, "Information|RankInfo");
  ASSERT_TRUE(t.host.gui.IsShown(kTips));
  // With no tier above, the bubble uses another text that has neither a tier name nor a number to
  // fill in.
  EXPECT_EQ(TextAt(kTips, "Content|Text"), Text("UIPlayerInfo_cupMaxTips"));
}

TEST_F(UIAccountInfoTest, TheOwnHeadKeepsItsIconForHead0AndFollowsTheHeadAnswer) {
  Avatar(20, 2, 40, 0);
  rt.ui.Open(kAccount);
  NextFrame();
  EXPECT_EQ(SpriteAt(kAccount, "Information|Head"), "head_default");
  // The new head arrives in two messages: the avatar update with the id, then the success answer.
  // The icon is compared after both, so this test does not say which of them alone would change
  // it.
  Login(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO,
        L2CUpdateAvatarInfo{static_cast<uint16_t>(14), 30060020});
  Login(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, L2CAckHeadResult{common::HeadResult_Success});
  NextFrame();
  EXPECT_EQ(SpriteAt(kAccount, "Information|Head"), "head02");
  // The journal is emptied so that the two calls looked for below can come only from the clicks.
  Forget();
  Click(kAccount, "Information|Head");
  EXPECT_TRUE(Journaled("UGuiManager.Open(Menu/UI_PlayerHead)"));
  Click(kAccount, "Information|SwitchAccount");
  EXPECT_TRUE(Journaled("TesselMobileManager.UserCenter()"));
  // For these five entries the test asks just that the press is taken; the log check after the
  // loop adds that nothing was complained about.
  for (std::string_view path : {"Information|Follow", "Information|Fans", "Information|Visitor",
                                "Information|Message", "Information|Like"}) {
    EXPECT_TRUE(Click(kAccount, path));
  }
  EXPECT_EQ(t.host.log.Lines(), std::vector<std::string>{});  // the head picker opened
}

TEST_F(UIAccountInfoTest, PlayerDataRefreshesThePageOnlyWhileItIsShown) {
  Avatar(20);
  rt.ui.Open(kAccount);
  Forget();
  rt.dispatcher.Fire("Player_Data_Refresh");
  // The last journal line is the one compared, since the refresh may make other host calls before
  // it passes the change on.
  EXPECT_EQ(t.host.journal.Lines().back(), "EventDispatcher.Emit(Player_Account_Changed, none)");
  rt.ui.Close(kAccount);
  // Closing is itself written to the journal, so Forget has to come after Close. Otherwise the
  // empty journal expected below could not be reached.
  Forget();
  rt.dispatcher.Fire("Player_Data_Refresh");
  EXPECT_TRUE(t.host.journal.Lines().empty());
}

TEST_F(UIAccountInfoTest, TheLoadoutShowsBothSkinsTheirAttributesAndSkills) {
  Avatar(20);
  // Force and speed alone are set. They turn up as attributes 1 and 5, while attributes 2 and 3
  // keep their zero and still get a row.
  stAttribute attr;
  attr.uiForce = 120;
  attr.uiSpeed = 30;
  Login(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  rt.ui.Open(kAccount);
  // Emptied after opening, so the model calls checked below are known to come from switching to
  // the loadout and not from opening the page.
  Forget();
  Click(kAccount, "Toggles|AttrToggle");
  EXPECT_TRUE(Visible(kAccount, "Attr"));
  // The planet skin has a model, the default missile has no goods row and shows its icon.
  EXPECT_TRUE(Visible(kAccount, "Attr|Skin|Model"));
  EXPECT_FALSE(Visible(kAccount, "Attr|Skin|Icon"));
  EXPECT_TRUE(Visible(kAccount, "Attr|Army|Icon"));
  EXPECT_TRUE(Journaled("UGuiManager.InitSkinObj(Cell/Star02/Prefab/Star02, Model)"));
  EXPECT_TRUE(Journaled("UGuiManager.SetLayer(Model, 9)"));
  EXPECT_EQ(TextAt(kAccount, "Attr|Skin|Name"), Text("cfg_equip_Name_30010020"));
  EXPECT_EQ(TextAt(kAccount, "Attr|Skin|Type"), Text("UI_Account_SkinStar_Type"));
  // The skin details' own rows: an attribute row per combat attribute, then the skills.
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{Attr(1, 120), Attr(2, 0), Attr(3, 0), Attr(5, 30),
                                                  Skill("30010020")}));
  NextFrame();
  gui::GameObject skill = Rows("Attr|SkillList").at(0);
  EXPECT_EQ(SysUtil::FindPath(skill, "Icon").Get<gui::Image>().Sprite(), "skillicon_01");
  EXPECT_EQ(SysUtil::FindPath(skill, "Frame").Get<gui::Image>().Sprite(), "skillcolor_1");
  // Pressing an attribute row shows its description beside it, in the runtime's tips bubble.
  gui::GameObject attack = Rows("Attr|AttrList").at(0);
  ASSERT_TRUE(attack.Has(gui::ComponentKind::Button));
  attack.Get<gui::Button>().Click();
  ASSERT_TRUE(t.host.gui.IsShown("Common/UI_TipsDesc"));
  EXPECT_EQ(TextAt("Common/UI_TipsDesc", "Content|Text"), Text("cfg_attrid_AttrDes_1"));
  // The bubble is placed relative to the pressed row, one unit to its right, and not at a fixed
  // spot as on the information page.
  EXPECT_EQ(Find("Common/UI_TipsDesc", "Content").Position(),
            attack.Position() + gui::Vec3(1, 0, 0));
  rt.ui.Close("Common/UI_TipsDesc");

  // Each skin in use opens the skin details on itself, in use.
  Click(kAccount, "Attr|Skin");
  ASSERT_TRUE(t.host.gui.IsShown(kSkinDetails));
  EXPECT_EQ(TextAt(kSkinDetails, "Name"), Text("cfg_equip_Name_30010020"));
  EXPECT_TRUE(Visible(kSkinDetails, "OwnedGroup"));
  EXPECT_FALSE(Visible(kSkinDetails, "BuyBtn"));
  // The details must be closed between the two presses, or the next IsShown check would be met by
  // the first opening.
  rt.ui.Close(kSkinDetails);
  Click(kAccount, "Attr|Army");
  ASSERT_TRUE(t.host.gui.IsShown(kSkinDetails));
  EXPECT_EQ(TextAt(kSkinDetails, "Name"), Text("cfg_equip_Name_30000001"));
  rt.ui.Close(kSkinDetails);

  // The skin details hide the models; the shop hides the page and brings it back redrawn.
  rt.dispatcher.Fire("UIPlayerAttr_OpenOrClose", true);
  EXPECT_FALSE(Visible(kAccount, "Attr|Skin|Model"));
  // The event's value is true for opening and false for closing, and the page does the reverse to
  // its models.
  rt.dispatcher.Fire("UIPlayerAttr_OpenOrClose", false);
  EXPECT_TRUE(Visible(kAccount, "Attr|Skin|Model"));
  rt.dispatcher.Fire("UIShop_OpenOrClose", true);
  EXPECT_FALSE(Visible(kAccount, "Attr"));
  attr.uiForce = 150;  // the page redraws with what the player has when the shop closes
  Login(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  rt.dispatcher.Fire("UIShop_OpenOrClose", false);
  EXPECT_TRUE(Visible(kAccount, "Attr"));
  EXPECT_EQ(RowTexts().at(0), Attr(1, 150));

  // The new attributes are sent before the event, which carries no more than a bool, so the redraw
  // has to find 170 in the data the player already holds.
  attr.uiForce = 170;
  Login(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  rt.dispatcher.Fire("SkinManager_EqpSucceed", true);
  EXPECT_EQ(RowTexts().at(0), Attr(1, 170));
  // Closed normally, the page no longer listens.
  rt.ui.Close(kAccount);
  attr.uiForce = 190;
  Login(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  // Close leaves the tree in place, so its rows can still be read. They keep 170 although the
  // player now has 190, which shows that neither event redraws a closed page.
  rt.dispatcher.Fire("SkinManager_EqpSucceed", true);
  rt.dispatcher.Fire("EquipStrengthen_Success");
  EXPECT_EQ(RowTexts().at(0), Attr(1, 170));
}

}  // namespace
}  // namespace orbit
