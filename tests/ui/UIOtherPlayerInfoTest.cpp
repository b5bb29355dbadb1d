/*
 * Checks the page that shows another player, and the relation data screen whose rows lead to it. A
 * player's id is set on the page and the page opened, which sends a seek request; the answer then
 * fills in the texts and decides which buttons can be pressed. The answer carries the player's id,
 * and the page takes it only if that is the player it last asked for. Until then the buttons keep
 * acting on the player still shown. Show and Answer play the two halves of this exchange, so a
 * test can place other events between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::Person;
using testing::RelationFixture;

constexpr const char* kOthers = "Menu/UI_OthersAccount";
constexpr const char* kData = "Menu/UI_PlayerRelationData";

// SetUp gives the own player an avatar and zero counts before each test. Answer takes the fields
// that tests vary as arguments and fixes the rest, such as level 12 and the counts 4, 9 and 2 that
// are read back later.
struct UIOtherPlayerInfoTest : RelationFixture {
  void SetUp() override {
    SendAvatar({});
    SendSelf(0, 0, 0);
  }
  // The id is set before the page opens, so the page opens for this player and not for the one
  // shown before.
  void Show(uint64_t id) {
    rt.gUIOtherPlayerInfo.SetPlayerID(id);
    rt.ui.Open(kOthers);
  }
  void Answer(uint64_t id, uint16_t result, uint8_t bits, uint32_t intimate, uint32_t head = 0) {
    R2CAckSeekByIDResult msg;
    msg.uiResult = result;
    msg.basepersion = Person(id, "Vega", 3, head).ubase;
    msg.basepersion.uiLevel = 12;
    msg.basepersion.uiConcerneds = 4;
    msg.basepersion.uiFuns = 9;
    msg.basepersion.uiVisitors = 2;
    msg.relation.uiPersionType = bits;
    msg.relation.uiIntimate = intimate;
    Relation(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, msg);
  }
  bool Enabled(std::string_view path) const {
    return Find(kOthers, path).Get<gui::Button>().Interactable();
  }
};

TEST_F(UIOtherPlayerInfoTest, ButtonsAndIntimacyFollowTheRelationBits) {
  struct Case {
    uint8_t bits;
    uint32_t intimate;
    bool follow, black;
    std::string name, value;
  };
  // In these cases the value 2 in the bits disables following and the value 8 disables blacking: 6
  // is 2 + 4, 10 is 2 + 8. Intimacy counts only together with the 2. The same 150 gives a name and
  // a number for 6, but for 8 and 0 the page shows a stranger with 0.
  for (const Case& c : {Case{6, 150, false, true, "志同道合", "亲密度:150"},
                        Case{10, 60, false, false, "点头之交", "亲密度:60"},
                        Case{8, 150, true, false, "陌生人", "亲密度:0"},
                        Case{0, 150, true, true, "陌生人", "亲密度:0"}}) {
    Show(77);
    Answer(77, 0, c.bits, c.intimate);
    // A uint8_t would be printed as a character, so it is widened to make a failure name the
    // number.
    EXPECT_EQ(Enabled("Information|FollowButton"), c.follow) << int{c.bits};
    EXPECT_EQ(Enabled("Information|BlackButton"), c.black) << int{c.bits};
    EXPECT_EQ(TextAt(kOthers, "Information|IntimateName"), c.name);
    EXPECT_EQ(TextAt(kOthers, "Information|IntimateValue"), c.value);
    rt.ui.Close(kOthers);
  }
  // The page is closed by now, but its tree keeps the texts of the last answer, so they can still
  // be read.
  EXPECT_EQ(TextAt(kOthers, "Information|Name"), "Vega");
  EXPECT_EQ(TextAt(kOthers, "Information|Id"), "ID:77");
  EXPECT_EQ(TextAt(kOthers, "Information|Lv"), "等级:12");
  EXPECT_EQ(TextAt(kOthers, "Information|Follow|Count"), "4");
  EXPECT_EQ(TextAt(kOthers, "Information|Fans|Count"), "9");
  EXPECT_EQ(TextAt(kOthers, "Information|Visitor|Count"), "2");
  EXPECT_EQ(TextAt(kOthers, "Information|Message|Count"), "0");
  EXPECT_EQ(TextAt(kOthers, "Information|Tier|RankName"), Text("cfg_rankcupdata_m_cupNum_3"));
}

TEST_F(UIOtherPlayerInfoTest, FollowBlackAndChatAreSentForTheShownPlayer) {
  Show(77);
  Answer(77, 0, 0, 0);
  // Drops the seek that opening the page sent, so what follows belongs to the three clicks.
  Forget();
  Click(kOthers, "Information|FollowButton");
  Click(kOthers, "Information|BlackButton");
  Click(kOthers, "Information|ChatButton");
  auto sent = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  // Three presses but two messages: the chat button only brings up a notice. The check has to stop
  // the test on failure, because the lines below index the vector.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].uiPlayerId, 77u);
  EXPECT_EQ(sent[0].uiHandleType, HandleRelationType_Concerned);
  EXPECT_EQ(sent[1].uiHandleType, HandleRelationType_Black);
  EXPECT_EQ(Notices(), std::vector<std::string>{White("聊天系统暂未开放！")});
}

TEST_F(UIOtherPlayerInfoTest, AFailedSeekSaysSoAndDisablesFollowAndBlack) {
  Show(77);
  // A first player with a head gives the page an icon of its own. Without it, finding head_default
  // later would not show whether the failed seek resets the icon or nobody ever set it.
  Answer(77, 0, 0, 0, 30060010);
  NextFrame();
  rt.ui.Close(kOthers);
  Show(78);
  // The message still contains the name Vega, but with a failure result the page must not use it
  // and shows the id it asked for, 78, as the name.
  Answer(78, RelationResult_NoExist, 0, 0);
  NextFrame();
  EXPECT_EQ(Notices().back(), White(Text("UIOtherPlayerInfo_SeekFailed")));
  EXPECT_FALSE(Enabled("Information|FollowButton"));
  EXPECT_FALSE(Enabled("Information|BlackButton"));
  EXPECT_EQ(TextAt(kOthers, "Information|Name"), "78");
  EXPECT_EQ(SpriteAt(kOthers, "Information|Head"), "head_default");
  Forget();
  // A press on a disabled button is refused before any handler runs, so nothing is sent.
  EXPECT_FALSE(Click(kOthers, "Information|FollowButton"));
  EXPECT_TRUE(t.host.transport.Sent().empty());
  EXPECT_NE(Render().find("FollowButton (button, disabled)"), std::string::npos) << Render();
}

TEST_F(UIOtherPlayerInfoTest, OnlyTheAnswerForTheShownIdIsTaken) {
  Show(77);
  rt.ui.Close(kOthers);
  Show(88);  // the answer for 77 is late
  Answer(77, 0, 2, 10);
  // No answer has been taken on this page yet, so the field is still empty. Had the late one been
  // accepted, it would read "ID:77".
  EXPECT_EQ(TextAt(kOthers, "Information|Id"), "");
  Answer(88, 0, 0, 0);
  EXPECT_EQ(TextAt(kOthers, "Information|Id"), "ID:88");
}

// The page is open on one player and a row of another is pressed (the ranking behind it, a
// relation list, the relation data screen): the page asks for the new player and shows it, and
// its buttons always act on the player it shows, also while the new answer is on its way.
TEST_F(UIOtherPlayerInfoTest, OpeningForAnotherPlayerWhileOpenAsksForItAndActsOnTheShownOne) {
  constexpr const char* kRanking = "Menu/UI_RankingList";
  constexpr const char* kSocial = "Menu/UI_Social";
  auto rankingRows = [&] {
    rt.ui.Open(kRanking);
    L2CAckRankListResult ranking;
    ranking.sRankList.resize(2);
    for (uint64_t id : {2u, 3u}) {
      // Player 2 goes to index 0 with rank 1 and player 3 to index 1 with rank 2. List rows are
      // counted from 1, so row n shows player n + 1.
      ranking.sRankList[id - 2].uiPlayerId = id;
      ranking.sRankList[id - 2].szName = "P" + std::to_string(id);
      ranking.sRankList[id - 2].uiRank = static_cast<uint16_t>(id - 1);
    }
    Login(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, ranking);
  };
  auto followRows = [&] {
    rt.ui.Open(kSocial);
    R2CAckRelationPageResult page;
    page.uiPlayerId = kMe;
    page.uiMaxItem = 2;
    page.uiPersionType = PersionType_Concerned;
    // The same order as in the ranking, so row 1 is player 2 here too and one test body serves all
    // the openers.
    page.relations = {Person(2, "P2"), Person(3, "P3")};
    Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, page);
  };
  struct Case {
    const char* opener;
    std::function<void()> fill;  // shows rows of players 2 and 3
    // A function and not a row, because the rows do not exist until fill has run.
    std::function<gui::GameObject(size_t)> row;
  };
  // In the first two lists the button sits on the row's bg child, in the relation data list on the
  // row itself. The lambdas refer to fill functions of this test, so they must not outlive it.
  const Case cases[] = {
      {"ranking row", rankingRows,
       [&](size_t n) { return SysUtil::FindPath(Row(rt.gUIRankingList.list, n), "bg"); }},
      {"relation row", followRows,
       [&](size_t n) { return SysUtil::FindPath(Row(rt.gUIFollowList.list, n), "bg"); }},
      {"relation data row",
       [&] {
         // The relation data screen lists follows that were loaded before, so they have to be
         // loaded first.
         followRows();
         rt.gUIPlayerRelationData.SetRelationType(RelationDataType_Follow);
       },
       [&](size_t n) { return Row(rt.gUIPlayerRelationData.list, n); }},
  };
  // A failed ASSERT leaves just this lambda and the test runs on. The button is clicked directly,
  // without going through the input, so its visibility is checked here.
  auto press = [](gui::GameObject target) {
    ASSERT_TRUE(target.ActiveInHierarchy());
    target.Get<gui::Button>().Click();
  };
  auto seeks = [&] { return Sent<C2RRequestSeekByID>(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID); };
  // Gives the player of the latest relation request, or 0 if there was none, which matches neither
  // player 2 nor 3. It does not look at the kind of request.
  auto blackListed = [&] {
    auto sent = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
    return sent.empty() ? uint64_t{0} : sent.back().uiPlayerId;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    c.fill();
    press(c.row(1));
    Answer(2, 0, 0, 0);
    ASSERT_EQ(TextAt(kOthers, "Information|Id"), "ID:2");

    // Only the second press should be seen below: one seek for player 3, although the page was
    // open already.
    Forget();
    press(c.row(2));  // the page is open on player 2
    auto asked = seeks();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.empty() ? 0 : asked.back().uiPlayerId, 3u);
    EXPECT_EQ(TextAt(kOthers, "Information|Id"), "ID:2");
    // Player 3 has been asked for, yet the page still shows player 2. Acting on the requested id
    // here would black somebody the user does not see.
    ASSERT_TRUE(Click(kOthers, "Information|BlackButton"));
    EXPECT_EQ(blackListed(), 2u);  // the player shown until the answer comes

    Answer(3, 0, 0, 0);
    EXPECT_EQ(TextAt(kOthers, "Information|Id"), "ID:3");
    EXPECT_EQ(TextAt(kOthers, "Information|Name"), "Vega");
    ASSERT_TRUE(Click(kOthers, "Information|BlackButton"));
    EXPECT_EQ(blackListed(), 3u);
    ASSERT_TRUE(Click(kOthers, "Information|FollowButton"));
    auto sent = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
    EXPECT_EQ(sent.back().uiPlayerId, 3u);
    EXPECT_EQ(sent.back().uiHandleType, HandleRelationType_Concerned);

    // Closed so that the next opener's first press again meets a closed page.
    for (const char* screen : {kOthers, kRanking, kSocial, kData}) rt.ui.Close(screen);
  }
}

TEST_F(UIOtherPlayerInfoTest, TheRelationDataScreenListsTheLastLoadedFollowsAndFans) {
  // Setting the type also brings up the screen, as no Open call is needed before it can be read.
  // No fans have been loaded, so the empty text for fans is visible.
  rt.gUIPlayerRelationData.SetRelationType(RelationDataType_Fans);
  EXPECT_EQ(TextAt(kData, "Title"), "关注你的粉丝");
  EXPECT_EQ(TextAt(kData, "Empty"), "然而并没有任何粉丝关注你");
  EXPECT_TRUE(Visible(kData, "Empty"));

  rt.ui.Open("Menu/UI_Social");
  R2CAckRelationPageResult page;
  page.uiPlayerId = kMe;
  page.uiMaxItem = 2;
  page.uiPersionType = PersionType_Concerned;
  page.relations = {Person(41, "Ann", 1, 30060010), Person(42, "Bo")};
  Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, page);
  // The social screen is closed before the type is set, so the rows must come from data kept from
  // its answer.
  rt.ui.Close("Menu/UI_Social");
  rt.gUIPlayerRelationData.SetRelationType(RelationDataType_Follow);
  NextFrame();
  const ListView& list = rt.gUIPlayerRelationData.list;
  EXPECT_EQ(TextAt(kData, "Title"), "你关注的好友");
  EXPECT_FALSE(Visible(kData, "Empty"));
  ASSERT_EQ(ShownRows(list), 2u);
  EXPECT_EQ(RowText(list, 2, "Name"), "Bo");
  EXPECT_EQ(RowSprite(list, 1, "Head"), "head01");
  EXPECT_FALSE(SysUtil::FindPath(Row(list, 1), "Like").ActiveSelf());
  Forget();
  Row(list, 2).Get<gui::Button>().Click();
  EXPECT_EQ(rt.gUIOtherPlayerInfo.GetPlayerID(), 42u);
  EXPECT_TRUE(t.host.gui.IsShown(kOthers));

  // This type has no title, so the text becomes empty instead of keeping the one for follows.
  rt.gUIPlayerRelationData.SetRelationType(RelationDataType_Visitor);
  EXPECT_EQ(TextAt(kData, "Title"), "");
}

}  // namespace
}  // namespace orbit
