// The rank-up screen: trophies and experience animated on the host's timers, over the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/MatchEnums.hpp"

namespace orbit {
namespace {

// Plays a match result through the rank-up screen and checks bars, stars, labels and buttons at
// chosen moments. Before sends the avatar as it stood, Update changes single values of it, and
// Summary puts the match's changes on the host's player; these come before the screen is opened,
// and the clock is advanced afterwards. The expected readings follow a straight line over 1000 ms:
// value = before + change x elapsed / 1000. Bars are then checked as the part of the current tier
// or level that is filled.
constexpr const char* kRankUp = "Menu/UI_Rank_up";

struct RankUp : testing::ScreenFixture {
  // The player before the match, then the updates the match brought.
  void Before(uint16_t level, uint32_t exp, uint32_t cups) {
    stAvatarInfo me;
    me.uiPlayerId = 42;
    me.uiPlayerLevel = level;
    me.uiExp = exp;
    me.uiCupNum = cups;
    me.uiExpDayMax = 1000;
    SendAvatar(me);
  }
  // Call this after Before, which sends the full avatar data, and keep the values consistent with
  // Summary: the new value is the old one plus the change.
  void Update(uint16_t type, uint32_t value) { UpdateAvatar(type, value); }
  void Summary(int32_t cupChange, int32_t rankChange, int32_t exp) {
    MatchSummary s;
    s.resultFlag = common::MatchResult_Victory;
    s.cupChange = cupChange;
    s.rankChange = rankChange;
    s.exp = exp;
    s.star = 3;
    // The test without a summary skips this call, which leaves the host's player with no match
    // result to animate.
    t.host.player.ownSummary = s;
  }
  std::vector<std::string> Stars() const {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) {
      std::string path = "Cup|Stars|star" + std::to_string(i);
      // Visibility is tested first, so a hidden star is never reported by its sprite. A shown star
      // with a sprite other than the bright one counts as dark.
      std::string star = !Shown(kRankUp, path)                           ? "hidden"
                         : SpriteOf(kRankUp, path) == "rank_star_bright" ? "bright"
                                                                         : "dark";
      // The asterisk marks a star whose animation object is showing, as in "bright*".
      if (Shown(kRankUp, path + "|Anim")) star += "*";
      out.push_back(star);
    }
    return out;
  }
};

TEST_F(RankUp, ATrophyGainAcrossATierBoundary) {
  Before(3, 0, 70);                             // tier 5 (60 to 74, five stars)
  Update(common::UpdateAvatarType_CupNum, 90);  // tier 6 (75 to 94, one star)
  Summary(20, 1, 0);
  t.runtime.ui.Open(kRankUp);
  t.host.input.Tick();
  EXPECT_EQ(TextOf(kRankUp, "Cup|CupNum"), "90");
  EXPECT_EQ(TextOf(kRankUp, "Cup|CupChange"), "<color=#00FF00> +20</color>");
  EXPECT_EQ(TextOf(kRankUp, "Cup|RankChange"), Text("UIRankingUp_RankTxt_Up"));
  EXPECT_EQ(TextOf(kRankUp, "Result"), Text("UIVersusGameResult_resultStr1"));
  EXPECT_EQ(TextOf(kRankUp, "Money|Value"), "3");
  // The stars belong to the tier as a whole: all five are bright although 70 is only part of the
  // way from 60 to 74.
  EXPECT_EQ(Stars(), (std::vector<std::string>(5, "bright")));
  // The button stays hidden while the values are still moving.
  EXPECT_FALSE(Shown(kRankUp, "ConfirmButton"));

  t.host.input.Advance(100);  // x = 72: still tier 5
  // The tier spans 15 values, 60 to 74, and 72 - 60 = 12 of them are filled.
  EXPECT_NEAR(FillOf(kRankUp, "Cup|GainBar"), 12.0 / 15, 1e-4);
  t.host.input.Advance(200);  // x = 76: into tier 6
  EXPECT_TRUE(Shown(kRankUp, "Cup|Badge"));
  t.host.input.Tick();
  // Crossing into tier 6 redraws the stars for the new tier: one bright star, now animated, and
  // four dark ones.
  EXPECT_EQ(Stars(), (std::vector<std::string>{"bright*", "dark", "dark", "dark", "dark"}));
  EXPECT_EQ(TextOf(kRankUp, "Cup|RankName"), Text("cfg_rankcupdata_m_cupNum_6"));
  // 300 ms have passed in all, so x = 70 + 20 x 0.3 = 76, which is 1 into the 20 values from 75 to
  // 94.
  EXPECT_NEAR(FillOf(kRankUp, "Cup|GainBar"), 1.0 / 20, 1e-4);
  t.host.input.Advance(700);
  // At 1000 ms x reaches 90, and 90 - 75 = 15.
  EXPECT_NEAR(FillOf(kRankUp, "Cup|GainBar"), 15.0 / 20, 1e-4);
  EXPECT_TRUE(Shown(kRankUp, "ConfirmButton"));

  // The mark leaves out earlier lines, so the Open found below comes from the click.
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kRankUp, "ConfirmButton"));
  EXPECT_EQ(JournalSinceMark("UGuiManager.Open"),
            std::vector<std::string>{"UGuiManager.Open(Battle/UI_VersusGameResult)"});
  EXPECT_FALSE(t.host.gui.IsShown(kRankUp));
}

TEST_F(RankUp, ALossFillsTheBeforeBarDownInTheDarkerTint) {
  Before(3, 0, 80);
  Update(common::UpdateAvatarType_CupNum, 70);
  Summary(-10, -1, 0);
  t.runtime.ui.Open(kRankUp);
  EXPECT_EQ(TextOf(kRankUp, "Cup|RankChange"), Text("UIRankingUp_RankTxt_Down"));
  t.host.input.Advance(300);  // x = 77, in tier 6
  // On a loss the moving value is read from the before bar: 80 - 10 x 0.3 = 77, and 77 - 75 = 2 of
  // 20.
  EXPECT_NEAR(FillOf(kRankUp, "Cup|BeforeBar"), 2.0 / 20, 1e-4);
  Color tint = Find(kRankUp, "Cup|GainBar").Get<gui::Image>().GetColor();
  EXPECT_EQ(tint, (Color{169, 128, 28, 255}));
}

TEST_F(RankUp, AboveTheTopTierTheTierNeverStepsPastTheLastRowAndShowsNoStars) {
  Before(3, 0, 1560);
  Update(common::UpdateAvatarType_CupNum, 1570);
  Summary(10, 0, 0);
  t.runtime.ui.Open(kRankUp);
  // A rank change of 0 hides the label instead of showing an up or down text.
  EXPECT_FALSE(Shown(kRankUp, "Cup|RankChange"));
  t.host.input.Advance(1000);
  EXPECT_EQ(Stars(), (std::vector<std::string>(5, "hidden")));
  EXPECT_EQ(TextOf(kRankUp, "Cup|RankName"), Text("cfg_rankcupdata_m_cupNum_46"));
  // Past the last tier the bar reads full.
  EXPECT_FLOAT_EQ(FillOf(kRankUp, "Cup|GainBar"), 1.0f);
}

TEST_F(RankUp, AnExperienceGainAcrossALevelUp) {
  Before(1, 50, 10);                         // level 1 needs 60
  // 50 + 30 = 80 in total; level 1 takes 60 of it, which leaves the 20 sent here.
  Update(common::UpdateAvatarType_Exp, 20);  // experience within the new level
  Update(common::UpdateAvatarType_Level, 2);
  Summary(0, 0, 30);
  t.runtime.ui.Open(kRankUp);
  EXPECT_EQ(TextOf(kRankUp, "Exp|Level"), "1");
  EXPECT_EQ(TextOf(kRankUp, "Exp|LvChange"), Text("UIRankingUp_ExpTxt_LvUp"));
  EXPECT_NEAR(FillOf(kRankUp, "Exp|BeforeBar"), 50.0 / 60, 1e-4);
  t.host.input.Advance(200);  // e = 56
  EXPECT_NEAR(FillOf(kRankUp, "Exp|GainBar"), 56.0 / 60, 1e-4);
  t.host.input.Advance(200);  // e = 62: level 2
  EXPECT_EQ(TextOf(kRankUp, "Exp|Level"), "2");
  EXPECT_TRUE(Shown(kRankUp, "Exp|Flash"));
  // The bar restarts from empty at the level-up, even though e = 62 is already 2 past the 60
  // needed.
  EXPECT_FLOAT_EQ(FillOf(kRankUp, "Exp|GainBar"), 0.0f);
  t.host.input.Advance(600);  // the 20 left, from 0 of 120
  EXPECT_NEAR(FillOf(kRankUp, "Exp|GainBar"), 20.0 / 120, 1e-4);
  EXPECT_EQ(TextOf(kRankUp, "Exp|Level"), "2");
}

TEST_F(RankUp, AtTheTopLevelTheBarIsFullAndNeverLevelsUp) {
  // A need of 0 cannot serve as a divisor, so this level has to be handled apart: the bar reads
  // full whatever was gained.
  Before(255, 0, 10);  // need 0
  Summary(0, 0, 500);
  t.runtime.ui.Open(kRankUp);
  t.host.input.Advance(1000);
  EXPECT_EQ(TextOf(kRankUp, "Exp|Level"), "255");
  EXPECT_FLOAT_EQ(FillOf(kRankUp, "Exp|GainBar"), 1.0f);
  EXPECT_FALSE(Shown(kRankUp, "Exp|Flash"));
}

TEST_F(RankUp, WithoutASummaryNothingChangesAndTheConfirmButtonShows) {
  Before(3, 0, 70);
  t.host.gameMgr.mode = "FreeMode";
  t.host.player.ownRank = 4;
  t.runtime.ui.Open(kRankUp);
  // No time is advanced first: with nothing to animate the button is there at once.
  EXPECT_TRUE(Shown(kRankUp, "ConfirmButton"));
  // In this mode the result line gives the player's own rank instead of a victory text.
  EXPECT_EQ(TextOf(kRankUp, "Result"), "第 4 名");
  EXPECT_EQ(TextOf(kRankUp, "Cup|CupChange"), "");
}

TEST_F(RankUp, TheUnlockTipLeadsToTheSkinInItsState) {
  Before(1, 0, 10);
  Update(common::UpdateAvatarType_Level, 2);  // level 2 unlocks a skin
  Summary(0, 0, 0);
  t.runtime.ui.Open(kRankUp);
  ASSERT_TRUE(Shown(kRankUp, "Tip"));
  EXPECT_EQ(TextOf(kRankUp, "Tip|Text"), Text("cfg_target_UnlockTips_1"));
  ASSERT_TRUE(t.host.input.Click(kRankUp, "Tip"));
  // The skin unlocked now is shown in the state the skin manager gives it, not as locked.
  EXPECT_EQ(t.runtime.gUISkinInfo.EquipmentId(), 30010050u);
  EXPECT_FALSE(t.runtime.gUISkinInfo.StateName().empty());
  // "Unlock" is the state name of a skin that is still locked, so the name must differ from it
  // here.
  EXPECT_NE(t.runtime.gUISkinInfo.StateName(), "Unlock");
}

}  // namespace
}  // namespace orbit
