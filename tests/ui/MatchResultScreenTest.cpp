// The match result and the elimination screen, over the host's match records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/protocol/GameMessages.hpp"

namespace orbit {
namespace {

constexpr const char* kResult = "Battle/UI_VersusGameResult";
constexpr const char* kDeath = "Battle/UI_SelfAssiMilate";
constexpr uint64_t kMe = 42;

// Puts a known player in place, then lets each test fill the host's rank list and summary before
// opening the screen, which draws from what it finds at that moment. Changing the records of an
// open screen is not covered here, so the loops close and open it for each case.
struct MatchResult : testing::ScreenFixture {
  MatchResult() {
    stAvatarInfo me;
    me.uiPlayerId = kMe;
    me.szPlayerName = "Nova";
    me.uiPlayerLevel = 2;
    // With a need of 120, 60 points give the bar value 60 / 120 = 0.5 that the summary test
    // expects.
    me.uiExp = 60;  // level 2 needs 120
    me.uiCupNum = 70;
    SendAvatar(me);
  }
  // Builds one player's record with fixed assists and experience, so that every row shows "+15".
  // The cell counts differ between players because the tables' totals are made from them, and a
  // head of 0 stands for no head.
  static MatchRankEntry Entry(uint64_t id, std::string name, int32_t score, int32_t cells,
                              int32_t flag = common::MatchResult_Victory, uint32_t head = 0) {
    MatchRankEntry e;
    e.uiOwnerId = id;
    e.name = std::move(name);
    e.score = score;
    e.atttckNum = score / 10;
    e.assistNum = 2;
    e.exp = 15;
    e.cellNum = cells;
    e.resultFlag = flag;
    e.headid = head;
    return e;
  }
  // Six players: we are the second of our team.
  void SixPlayers(int32_t ownFlag = common::MatchResult_Victory) {
    // The first half of the list is our table and the second half the enemy's. Only our own entry
    // takes ownFlag; the other five keep Victory, so a changed outcome text can come from our
    // entry alone.
    t.host.player.rankList = {Entry(7, "Ann", 300, 4),  Entry(kMe, "Nova", 200, 5, ownFlag),
                              Entry(8, "Bo", 100, 6),   Entry(9, "Cy", 310, 10),
                              Entry(10, "Di", 210, 20), Entry(11, "Ed", 110, 30)};
  }
  void Summary(int32_t change) {
    MatchSummary s;
    s.resultFlag = common::MatchResult_Triumph;
    s.level = 2;
    s.rankName = "Bronze";
    s.scupNum = 70;
    s.cupChange = change;
    s.exp = 15;
    // Tests that do not call this leave the host without a summary, which is a case of its own
    // further down.
    t.host.player.ownSummary = s;
  }
  std::string Row(std::string_view team, int row, std::string_view column) const {
    // Row numbers start at 1 within each table, so Enemy's Row1 is the fourth of six entries.
    return TextOf(kResult, std::string(team) + "|List|Viewport|Content|Row" + std::to_string(row) +
                               "|" + std::string(column));
  }
  Color RowColour(std::string_view team, int row, std::string_view column) const {
    return Find(kResult, std::string(team) + "|List|Viewport|Content|Row" + std::to_string(row) +
                             "|" + std::string(column))
        .Get<gui::Text>()
        .GetColor();
  }
};

TEST_F(MatchResult, SixEntriesFillTwoTablesWithTheirTotalsAndTheOwnRowIsGreen) {
  SixPlayers();
  Summary(0);
  t.runtime.ui.Open(kResult);
  EXPECT_EQ(Row("Our", 1, "Name"), "Ann");
  EXPECT_EQ(Row("Our", 2, "Rank"), "2");
  EXPECT_EQ(Row("Enemy", 1, "Name"), "Cy");  // entry 3
  EXPECT_EQ(Row("Enemy", 1, "Score"), "310");
  EXPECT_EQ(Row("Enemy", 3, "Exp"), "+15");
  // The totals add up the cells: 4 + 5 + 6 = 15 for us and 10 + 20 + 30 = 60 for the enemy.
  EXPECT_EQ(TextOf(kResult, "Our|Total"), "15");
  EXPECT_EQ(TextOf(kResult, "Enemy|Total"), "60");

  const Color green{0, 255, 0, 255};
  // Every column of the own row must turn green, while the teammate in Row1 stays white in the
  // same columns.
  for (const char* column : {"Rank", "Name", "Score", "Kill", "Reinforce", "Exp"}) {
    EXPECT_EQ(RowColour("Our", 2, column), green) << column;
    EXPECT_EQ(RowColour("Our", 1, column), Color::White()) << column;
  }
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(RowColour("Enemy", row, "Name"), Color::White());
    EXPECT_NE(RowColour("Enemy", row, "Exp"), green);  // keeps the tree's colour
  }
  // The background alpha marks the own row too: 220 against 120 for the rows around it. Row 3 is
  // checked as well, so the stronger value must not carry on past the own row.
  auto alpha = [&](int row) {
    return Find(kResult, "Our|List|Viewport|Content|Row" + std::to_string(row) + "|Bg")
        .Get<gui::Image>()
        .GetColor()
        .a;
  };
  EXPECT_EQ(alpha(1), 120);
  EXPECT_EQ(alpha(2), 220);
  EXPECT_EQ(alpha(3), 120);
}

TEST_F(MatchResult, TheTrophyChangeTextByItsSign) {
  struct Case {
    int32_t change;
    const char* shown;
  };
  // Zero counts with the gains and gets a plus sign and green; only a loss is red, and its minus
  // sign comes from the number itself.
  for (Case c : {Case{0, "(<color=green>+0</color>)"}, Case{-12, "(<color=red>-12</color>)"},
                 Case{7, "(<color=green>+7</color>)"}}) {
    Summary(c.change);
    t.runtime.ui.Open(kResult);
    EXPECT_EQ(TextOf(kResult, "Player|CupChange"), c.shown) << c.change;
    t.runtime.ui.Close(kResult);
  }
}

TEST_F(MatchResult, TheOpposingOutcomeIsTheFlagAtDistanceThree) {
  // The outcomes pair off from the outside in, Triumph with Crushed and Victory with Defeat, and
  // each pair is tried both ways round. The enemy entries say Victory in every round, so their
  // title has to be worked out from our flag: when we have Victory, they must show Defeat.
  const std::pair<int32_t, int32_t> pairs[] = {
      {common::MatchResult_Triumph, common::MatchResult_Crushed},
      {common::MatchResult_Victory, common::MatchResult_Defeat},
      {common::MatchResult_Defeat, common::MatchResult_Victory},
      {common::MatchResult_Crushed, common::MatchResult_Triumph}};
  for (auto [own, other] : pairs) {
    SixPlayers(own);
    t.runtime.ui.Open(kResult);
    EXPECT_EQ(TextOf(kResult, "Our|Result"),
              Text("UIVersusGameResult_resultStr" + std::to_string(own)));
    EXPECT_EQ(TextOf(kResult, "Enemy|Result"),
              Text("UIVersusGameResult_resultStr" + std::to_string(other)))
        << own;
    t.runtime.ui.Close(kResult);
  }
}

TEST_F(MatchResult, TheSummaryTheLevelBarAndTheWayOut) {
  SixPlayers();
  Summary(-12);
  // 125 seconds are 2 * 60 + 5, shown with both parts padded to two digits.
  t.host.gameMgr.remainSecs = 125;
  t.runtime.ui.Open(kResult);
  t.host.input.Tick();
  // The title follows the summary's Triumph, not the Victory in our rank entry.
  EXPECT_EQ(TextOf(kResult, "Title"), Text("UIVersusGameResult_resultStr0"));
  EXPECT_EQ(TextOf(kResult, "Time"), "02:05");
  EXPECT_EQ(TextOf(kResult, "Player|Name"), "Nova");
  EXPECT_EQ(TextOf(kResult, "Player|RankName"), "Bronze");
  EXPECT_EQ(TextOf(kResult, "Player|Exp"), "+15");
  EXPECT_EQ(SpriteOf(kResult, "Player|RankIcon"), "rank_small_1");
  EXPECT_FLOAT_EQ(Find(kResult, "Player|LvBar").Get<gui::Slider>().Value(), 0.5f);
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kResult, "Ensure"));
  // The comparison covers order as well: the guide id is reset before the scene changes.
  EXPECT_EQ(JournalSinceMark(), (std::vector<std::string>{"PlayerModel.Player.GuideID = 0",
                                                          "GameMgr.GoToLoginScene()"}));
}

TEST_F(MatchResult, WithoutASummaryThoseTextsStayAndTheTopLevelShowsAFullBar) {
  // A need of 0 leaves nothing to divide by, so the bar is full whatever experience the player
  // has. Level 300 below, which has no row to read a need from, must end the same way.
  UpdateAvatar(common::UpdateAvatarType_Level, 255);  // need 0
  t.runtime.ui.Open(kResult);
  EXPECT_EQ(TextOf(kResult, "Title"), "");
  EXPECT_FLOAT_EQ(Find(kResult, "Player|LvBar").Get<gui::Slider>().Value(), 1.0f);
  t.runtime.ui.Close(kResult);
  UpdateAvatar(common::UpdateAvatarType_Level, 300);  // no row
  t.runtime.ui.Open(kResult);
  EXPECT_FLOAT_EQ(Find(kResult, "Player|LvBar").Get<gui::Slider>().Value(), 1.0f);
}

TEST_F(MatchResult, AReusedRowWithoutAHeadShowsTheTemplatesHeadNotTheFaceBefore) {
  SixPlayers();
  // Entry 0 is Ann, who fills Row1 of our table.
  t.host.player.rankList[0].headid = 30060010;
  t.runtime.ui.Open(kResult);
  t.host.input.Tick();
  const std::string face(*t.runtime.dataUtil.GetHeadIcon(30060010));
  EXPECT_EQ(SpriteOf(kResult, "Our|List|Viewport|Content|Row1|Head"), face);
  t.runtime.ui.Close(kResult);

  // The fresh list sets Ann's head back to 0. The row object still carries the face from the first
  // opening, so drawing has to put the template's sprite back; skipping the head when there is
  // none would leave the old face on the new entry.
  SixPlayers();  // the same row, now without a head
  t.runtime.ui.Open(kResult);
  t.host.input.Tick();
  EXPECT_EQ(SpriteOf(kResult, "Our|List|Viewport|Content|Row1|Head"), "head_default");
}

TEST_F(MatchResult, AnOddCountLeavesTheLastEntryOutOfBothTables) {
  SixPlayers();
  // Seven entries halve to three per table, so Extra, at index 6, belongs to neither. Its 100
  // cells would turn the enemy total of 60 into 160 if it were counted.
  t.host.player.rankList.push_back(Entry(12, "Extra", 1, 100));
  t.runtime.ui.Open(kResult);
  EXPECT_EQ(Row("Enemy", 1, "Name"), "Cy");
  EXPECT_EQ(TextOf(kResult, "Enemy|Total"), "60");
}

TEST_F(MatchResult, TheEliminationScreenNamesWhoAndLeadsToWatchingOrLeaving) {
  struct Case {
    std::string name;
    std::string message;
  };
  // An empty name means nobody else did it and picks the fixed text; any other name is set into
  // the middle of the message.
  const Case cases[] = {{"", Text("UISelfAssiMilate_Suicide")}, {"Vex", "你被 Vex 消灭了"}};
  for (const Case& c : cases) {
    G2CAckClientDieInfo die;
    die.life = 0;
    die.selfId = kMe;
    die.name = c.name;
    die.scupNum = 1600;  // another tier than the player's 70 trophies
    die.cupChange = -12;
    t.Deliver(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, die);
    t.runtime.ui.Open(kDeath);
    t.host.input.Tick();
    EXPECT_EQ(TextOf(kDeath, "Message"), c.message);
    EXPECT_EQ(TextOf(kDeath, "Time|Value"), "0" + Text("common_secondText"));
    // The tier's name and icon follow the 1600 trophies in the message, not the 70 held in the
    // player's data.
    EXPECT_EQ(TextOf(kDeath, "Rank|Name"), Text("cfg_rankcupdata_m_cupNum_5"));
    EXPECT_EQ(SpriteOf(kDeath, "Rank|Icon"), "rank_small_10");
    EXPECT_EQ(TextOf(kDeath, "Cup|Value"), "1600");
    EXPECT_EQ(TextOf(kDeath, "Cup|Change"), "(<color=red>-12</color>)");
    t.runtime.ui.Close(kDeath);
  }
  t.runtime.ui.Open(kDeath);
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kDeath, "SeeButton"));
  // Watching switches the game mode first and then closes this screen; leaving, further down,
  // journals only the scene change and no close.
  EXPECT_EQ(JournalSinceMark(),
            (std::vector<std::string>{"GameMgr.CurGameMode = seeing",
                                      "UGuiManager.Close(Battle/UI_SelfAssiMilate)"}));
  t.runtime.ui.Open(kDeath);
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kDeath, "BackButton"));
  EXPECT_EQ(JournalSinceMark(), std::vector<std::string>{"GameMgr.GoToLoginScene()"});
}

}  // namespace
}  // namespace orbit
