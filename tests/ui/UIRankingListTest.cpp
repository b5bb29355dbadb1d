/*
 * Checks the ranking screen from its request to the rows it shows. Opening it raises the screen
 * mask and asks the server for the ranking; the answer lifts the mask and fills the list and the
 * player's own entry. An answer that comes while the screen is closed is kept and drawn at the
 * next opening. Answer stands in for the server, and Ranked builds one entry for it. Rows are
 * counted from 1 in these checks.
 */
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/MatchEnums.hpp"

namespace orbit {
namespace {

using testing::RelationFixture;

constexpr const char* kRanking = "Menu/UI_RankingList";

stRankAvatarInfo Ranked(uint64_t id, std::string name, uint16_t rank, uint32_t cups,
                        int32_t week = 0, uint32_t head = 0) {
  stRankAvatarInfo r;
  r.uiPlayerId = id;
  r.szName = std::move(name);
  r.uiRank = rank;
  r.uiParam = cups;
  r.nTowerWeekNum = week;
  r.uiHeadId = head;
  return r;
}

struct UIRankingListTest : RelationFixture {
  // The own rank travels beside the rows and not in them, so a test can set it with an empty list.
  void Answer(uint32_t selfRank, std::vector<stRankAvatarInfo> rows) {
    L2CAckRankListResult msg;
    msg.uiRankType = common::RankType_Cups;
    msg.uiSelfRank = selfRank;
    msg.sRankList = std::move(rows);
    Login(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, msg);
  }
  const ListView& list() const { return rt.gUIRankingList.list; }
};

TEST_F(UIRankingListTest, EveryShowingCoversTheScreenAndAsksForTheRanking) {
  rt.ui.Open(kRanking);
  EXPECT_TRUE(t.host.screenMask.shown);
  EXPECT_TRUE(Journaled("ScreenMask.Show()"));
  auto asked = Sent<C2LRequestRankList>(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST);
  // One opening sends one request, which starts at rank 1. The size is checked first because the
  // next lines read element 0.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].uiStart, 1u);
  EXPECT_EQ(asked[0].uiRankType, 1u);
  EXPECT_EQ(TextAt(kRanking, "CupRank"), Text("UI_RankingList_CupRank_Text"));

  // The second entry holds two edge cases at once: an empty name and more trophies than the top
  // tier needs.
  Answer(3, {Ranked(7, "Vega", 1, 900, 5), Ranked(8, "", 2, 2000, -3), Ranked(9, "Lyra", 4, 20)});
  EXPECT_FALSE(t.host.screenMask.shown);
  EXPECT_TRUE(Journaled("ScreenMask.HideEx()"));
  NextFrame();
  ASSERT_EQ(ShownRows(list()), 3u);
  EXPECT_EQ(RowText(list(), 1, "Name"), "Vega");
  EXPECT_EQ(RowText(list(), 2, "Name"), "8");  // an empty name shows the id
  EXPECT_EQ(RowText(list(), 2, "Rank"), "2");
  // The limit of 1550 applies to the choice of the tier; the number shown stays the real one.
  EXPECT_EQ(RowText(list(), 2, "Cup"), "2000");
  // 2000 trophies count as 1550: the top tier, whose star count is 0.
  EXPECT_EQ(RowText(list(), 2, "Tier|RankName"), Text("cfg_rankcupdata_m_cupNum_46"));
  EXPECT_FALSE(SysUtil::FindPath(Row(list(), 2), "Tier|Stars").ActiveSelf());
  // Tier 3 (15 to 29 trophies holds 20: tier 2, two stars).
  EXPECT_EQ(RowText(list(), 3, "Tier|RankName"), Text("cfg_rankcupdata_m_cupNum_2"));
  EXPECT_EQ(RowSprite(list(), 3, "Tier|Stars|Star2"), "rank_star_bright");
  EXPECT_EQ(RowSprite(list(), 3, "Tier|Stars|Star3"), "rank_star_dark");
  // The row background the template already shows is kept without asking the host again.
  EXPECT_EQ(RowSprite(list(), 3, "bg"), "record-JL_hengtiao01");
}

TEST_F(UIRankingListTest, WeeklyChangesAreSignedAndColoured) {
  rt.ui.Open(kRanking);
  Answer(0, {Ranked(7, "a", 1, 10, -3), Ranked(8, "b", 2, 10, 0), Ranked(9, "c", 3, 10, 5)});
  struct Case {
    size_t row;
    std::string text;
    Color color;
  };
  // The minus comes with the number itself, while the plus has to be added. Zero gets no sign and
  // stays white.
  for (const Case& c : {Case{1, "-3", Color::Red()}, Case{2, "0", Color::White()},
                        Case{3, "+5", Color{0, 255, 0, 255}}}) {
    gui::Text week = SysUtil::FindPath(Row(list(), c.row), "Week").Get<gui::Text>();
    EXPECT_EQ(week.GetText(), c.text);
    EXPECT_EQ(week.GetColor(), c.color) << c.text;
  }
}

TEST_F(UIRankingListTest, TheOwnEntryShowsRanksBelow200AndOtherwiseUnranked) {
  // The own trophies and weekly change come from the avatar and not from the ranking answer, which
  // below brings nothing but a rank.
  stAvatarInfo me;
  me.uiCupNum = 20;
  me.nCupWeekNum = -3;
  SendAvatar(me);
  rt.ui.Open(kRanking);
  struct Case {
    uint32_t rank;
    std::string shown;
  };
  // 199 is the last rank shown as a number and 200 the first that is not; 0 is treated the same
  // way as 200. The cases run on one open screen, so each answer must replace the text of the one
  // before.
  for (const Case& c :
       {Case{199, "199"}, Case{1, "1"}, Case{200, Text("UIRankingList_selfOrderText")},
        Case{0, Text("UIRankingList_selfOrderText")}}) {
    Answer(c.rank, {});
    EXPECT_EQ(TextAt(kRanking, "Self|Rank"), c.shown) << c.rank;
  }
  EXPECT_EQ(TextAt(kRanking, "Self|Name"), Text("UIRankingList_selfNameText"));
  EXPECT_EQ(TextAt(kRanking, "Self|Cup"), "20");
  EXPECT_EQ(TextAt(kRanking, "Self|Week"), "-3");
  EXPECT_EQ(TextAt(kRanking, "Self|Tier|RankName"), Text("cfg_rankcupdata_m_cupNum_2"));
}

TEST_F(UIRankingListTest, AReusedRowWithoutHeadShowsTheTemplatesHead) {
  rt.ui.Open(kRanking);
  Answer(0, {Ranked(7, "Vega", 1, 10, 0, 30060010)});
  NextFrame();
  EXPECT_EQ(RowSprite(list(), 1, "Head"), "head01");
  // One entry again, so the same row is used a second time. Its new player has head 0, and if that
  // were simply skipped the row would go on showing head01 for the wrong player.
  Answer(0, {Ranked(9, "Lyra", 1, 10, 0, 0)});
  NextFrame();
  EXPECT_EQ(RowSprite(list(), 1, "Head"), "head_default");
}

TEST_F(UIRankingListTest, PressingARowOpensThatPlayerAndTheOwnRowDoesNothing) {
  SendAvatar({});
  rt.ui.Open(kRanking);
  Answer(0, {Ranked(kMe, "Me", 1, 10), Ranked(7, "Vega", 2, 10)});
  Forget();
  // This path leads to the first row, which holds the own player. The empty journal shows that the
  // press makes no host call at all.
  ASSERT_TRUE(t.host.input.Click(kRanking, "List|Viewport|Content|Item|bg"));
  EXPECT_TRUE(t.host.journal.Lines().empty());
  // The second row is fetched through the list, as the path above stands for the first.
  SysUtil::FindPath(Row(list(), 2), "bg").Get<gui::Button>().Click();
  EXPECT_EQ(rt.gUIOtherPlayerInfo.GetPlayerID(), 7u);
  EXPECT_TRUE(t.host.gui.IsShown("Menu/UI_OthersAccount"));
  auto seek = Sent<C2RRequestSeekByID>(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID);
  ASSERT_EQ(seek.size(), 1u);
  EXPECT_EQ(seek[0].uiPlayerId, 7u);
}

TEST_F(UIRankingListTest, AnAnswerWhileClosedLiftsTheMaskAndIsShownAtTheNextShowing) {
  rt.ui.Open(kRanking);
  rt.ui.Close(kRanking);
  // The mask went up with the opening and stays up over the close, so the answer has to lift it
  // even with no page to fill.
  Answer(5, {Ranked(7, "Vega", 1, 10)});
  EXPECT_FALSE(t.host.screenMask.shown);
  t.host.gui.RemoveUI(kRanking);  // even a tree built anew shows the kept answer
  rt.ui.Open(kRanking);
  EXPECT_TRUE(t.host.screenMask.shown);
  // No second answer has come, so this row can only be the kept one. It is shown at once while the
  // mask is up for the new request.
  EXPECT_EQ(ShownRows(list()), 1u);
  EXPECT_EQ(RowText(list(), 1, "Name"), "Vega");
  EXPECT_EQ(TextAt(kRanking, "Self|Rank"), "5");
}

// The screen keeps each answer by swapping it with the network manager's record: the latest of
// several answers is the one shown, fewer rows hide the rest, and another subscriber of the
// answer still sees it whole.
TEST_F(UIRankingListTest, TheLatestOfSeveralAnswersIsShownAndOthersSeeEachWhole) {
  std::vector<size_t> seen;
  struct Counter {
    std::vector<size_t>* seen;
    void On(const L2CAckRankListResult& answer) { seen->push_back(answer.sRankList.size()); }
  } counter{&seen};
  // Declared after counter and therefore destroyed before it, so the subscription never holds a
  // pointer to a counter that is gone.
  Subscription other =
      rt.dispatcher.On<&Counter::On>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, &counter);
  rt.ui.Open(kRanking);
  Answer(4, {Ranked(7, "Vega", 1, 10), Ranked(8, "Rigel", 2, 9), Ranked(9, "Deneb", 3, 8)});
  EXPECT_EQ(ShownRows(list()), 3u);
  rt.ui.Close(kRanking);
  // Both answers arrive while the screen is closed. The later one replaces the earlier, so at the
  // next opening one row and rank 2 are shown, not two rows and rank 6, and two of the three old
  // rows are hidden.
  Answer(6, {Ranked(1, "Altair", 1, 30), Ranked(2, "Sirius", 2, 20)});
  Answer(2, {Ranked(3, "Spica", 1, 40)});
  rt.ui.Open(kRanking);
  EXPECT_EQ(ShownRows(list()), 1u);
  EXPECT_EQ(RowText(list(), 1, "Name"), "Spica");
  EXPECT_EQ(TextAt(kRanking, "Self|Rank"), "2");
  Answer(5, {Ranked(4, "Mira", 1, 50), Ranked(5, "Polaris", 2, 45)});  // while open
  EXPECT_EQ(ShownRows(list()), 2u);
  EXPECT_EQ(RowText(list(), 2, "Name"), "Polaris");
  // Four answers with 3, 2, 1 and 2 rows. A zero or a size from an earlier answer would mean the
  // screen had swapped the record away before this subscriber read it.
  EXPECT_EQ(seen, (std::vector<size_t>{3, 2, 1, 2}));
}

}  // namespace
}  // namespace orbit
