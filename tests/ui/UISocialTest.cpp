/*
 * Drives the social screen from both ends: a test opens it, clicks its widgets, plays the server
 * by feeding answers in, and then checks what is shown and which requests went out. SetUp delivers
 * the player's own data first, so the tab counts are known before a screen opens. The list objects
 * on rt keep their page and pending request between steps, so an answer has to fit what the list
 * last asked for. Sent messages and notices pile up, so a test calls Forget() before it counts
 * what a single step causes.
 */
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::Person;
using testing::RelationFixture;

// The id opens the screen and is also the root of the widget paths below, whose levels are joined
// by |.
constexpr const char* kSocial = "Menu/UI_Social";

struct UISocialTest : RelationFixture {
  void SetUp() override {
    SendAvatar({});
    // Three follows, twelve fans and one blacklist entry. Later tests count down from these: 3 to
    // 2 after an unfollow, 1 to 0 after a blacklist entry is relieved.
    SendSelf(3, 12, 1);
  }
  // Plays the server's answer to a page request. The total in maxItem and the rows in people are
  // independent, so a test can claim 20 items and send 8 rows, or claim 9 and send none. Another
  // player id makes an answer that belongs to somebody else.
  void Page(uint8_t type, uint16_t page, uint32_t maxItem, std::vector<stPersion> people,
            uint64_t player = kMe) {
    R2CAckRelationPageResult msg;
    msg.uiPlayerId = player;
    msg.uiMaxItem = maxItem;
    msg.uiPersionType = type;
    // The page size, not the number of rows sent: a last page with 4 rows still carries 8 here.
    msg.uiCount = 8;
    msg.uiPage = page;
    msg.relations = std::move(people);
    Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, msg);
  }
  // Oldest first, so back() is the latest request and asked[1] the second one since Forget().
  std::vector<C2RRequestRelationPage> PageRequests() const {
    return Sent<C2RRequestRelationPage>(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE);
  }
  // Ids run on from first and the name repeats the id: People(8, 200) gives P200 to P207, so a
  // row's name tells which answer it came from.
  static std::vector<stPersion> People(int n, uint64_t first = 100) {
    std::vector<stPersion> out;
    for (int i = 0; i < n; ++i) out.push_back(Person(first + i, "P" + std::to_string(first + i)));
    return out;
  }
  const ListView& follows() const { return rt.gUIFollowList.list; }
};

TEST_F(UISocialTest, OpeningShowsTheCountsAndLoadsTheFollowPage) {
  rt.ui.Open(kSocial);
  EXPECT_EQ(TextAt(kSocial, "Toggles|FollowToggle|Count"), "3");
  EXPECT_EQ(TextAt(kSocial, "Toggles|FansToggle|Count"), "12");
  EXPECT_EQ(TextAt(kSocial, "Toggles|MatchToggle|Count"), "0");
  EXPECT_EQ(TextAt(kSocial, "Toggles|BlackListToggle|Count"), "1");
  auto asked = PageRequests();
  // Opening loads the follow list alone; a page request from the fans or blacklist tab would make
  // this more than one.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].uiPlayerId, kMe);
  EXPECT_EQ(asked[0].uiPersionType, PersionType_Concerned);
  EXPECT_EQ(asked[0].uiCount, 8u);
  EXPECT_EQ(asked[0].uiPage, 0u);
  // The channel belongs to the frame and not to the decoded request, hence this pass over the raw
  // frames.
  for (const orbit::Frame& frame : t.host.transport.Sent()) {
    if (frame.id == ToWire(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE)) {
      EXPECT_EQ(frame.channel, Channel::IM);
    }
  }
}

TEST_F(UISocialTest, PageCountsAndPagingFollowTheItemCount) {
  rt.ui.Open(kSocial);
  // 0 items: the empty state, no page text, page 0.
  Page(PersionType_Concerned, 0, 0, {});
  EXPECT_TRUE(Visible(kSocial, "Follow|FollowNone"));
  EXPECT_FALSE(Visible(kSocial, "Follow|PageText"));
  EXPECT_EQ(rt.gUIFollowList.CurrentPage(), 0);
  EXPECT_EQ(rt.gUIFollowList.PageCount(), 1);

  // 20 items: three pages; next walks to 3/3 and stops there; before on page 0 does nothing.
  rt.gUIFollowList.ResetInfo();
  Page(PersionType_Concerned, 0, 20, People(8));
  EXPECT_FALSE(Visible(kSocial, "Follow|FollowNone"));
  EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "1/3");
  EXPECT_TRUE(Visible(kSocial, "Follow|PageText"));
  // Drops the requests sent so far, so the empty check below speaks of the Before press alone.
  Forget();
  // The press itself must succeed, so that the missing request is due to the page limit and not to
  // a button that was not there.
  EXPECT_TRUE(Click(kSocial, "Follow|BeforeButton"));
  EXPECT_TRUE(PageRequests().empty());
  Click(kSocial, "Follow|NextButton");
  Page(PersionType_Concerned, 1, 20, People(8, 200));
  EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "2/3");
  Click(kSocial, "Follow|NextButton");
  // Pages 0 and 1 took 16 of the 20 items, so 4 remain. The rows left over from the full page
  // before must disappear.
  Page(PersionType_Concerned, 2, 20, People(4, 300));
  EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "3/3");
  EXPECT_EQ(ShownRows(follows()), 4u);
  Click(kSocial, "Follow|NextButton");
  auto asked = PageRequests();
  ASSERT_EQ(asked.size(), 2u);  // the third press asked for nothing
  EXPECT_EQ(asked[1].uiPage, 2u);

  // 8 items: one page (the page count is max(1, ceil(n / 8))), no page text, next does nothing.
  rt.gUIFollowList.ResetInfo();
  Page(PersionType_Concerned, 0, 8, People(8));
  EXPECT_EQ(rt.gUIFollowList.PageCount(), 1);
  EXPECT_FALSE(Visible(kSocial, "Follow|PageText"));
  Forget();
  Click(kSocial, "Follow|NextButton");
  EXPECT_TRUE(PageRequests().empty());
}

// The page count is max(1, ceil(n / 8)) for every total the server can send, up to the u32
// maximum, whose 4294967295 entries are 536870912 pages (not 0 pages, shown as one).
TEST_F(UISocialTest, ThePageCountDoesNotWrapAtTheU32Maximum) {
  struct Case {
    uint32_t maxItem;
    int pages;
  };
  // The totals sit on both sides of a page boundary: 8 fills one page and 9 starts a second;
  // 4294967288 is 8 * 536870911, and one item more opens another page. Rounding up by adding 7 in
  // 32 bits would wrap at the top: 4294967295 + 7 becomes 6, and 6 / 8 is 0.
  for (const Case& c : {Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{4294967288u, 536870911},
                        Case{4294967289u, 536870912}, Case{4294967295u, 536870912}}) {
    SCOPED_TRACE(c.maxItem);
    rt.ui.Open(kSocial);
    // A round with several pages ends with a request for page 1 unanswered. Going back to page 0
    // here lets the answer below fit and the text start at 1.
    rt.gUIFollowList.ResetInfo();
    // Just the total is huge; the rows stay within one page. At least one row is needed, because
    // an answer without rows brings up the empty state.
    Page(PersionType_Concerned, 0, c.maxItem, People(c.maxItem < 8 ? 1 : 8));
    EXPECT_EQ(rt.gUIFollowList.PageCount(), c.pages);
    // The text is written even while hidden: a single page reads 1/1 but is not visible.
    EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "1/" + std::to_string(c.pages));
    EXPECT_EQ(Visible(kSocial, "Follow|PageText"), c.pages > 1);
    // "next" asks for page 1 exactly when there is one.
    Forget();
    Click(kSocial, "Follow|NextButton");
    auto asked = PageRequests();
    ASSERT_EQ(asked.size(), c.pages > 1 ? 1u : 0u);
    if (c.pages > 1) {
      EXPECT_EQ(asked[0].uiPage, 1u);
    }
    // The current page moves with the press, before an answer arrives.
    EXPECT_EQ(rt.gUIFollowList.CurrentPage(), c.pages > 1 ? 1 : 0);
  }
}

TEST_F(UISocialTest, AnEmptyLaterPageShowsTheEmptyStateAndGoesBackToPage0) {
  rt.ui.Open(kSocial);
  Page(PersionType_Concerned, 0, 9, People(8));
  EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "1/2");
  Click(kSocial, "Follow|NextButton");
  EXPECT_EQ(PageRequests().back().uiPage, 1u);
  // The total still promises a ninth item, but the missing rows decide: the list shows the empty
  // state and leaves page 1.
  Page(PersionType_Concerned, 1, 9, {});
  EXPECT_TRUE(Visible(kSocial, "Follow|FollowNone"));
  EXPECT_FALSE(Visible(kSocial, "Follow|PageText"));
  EXPECT_EQ(rt.gUIFollowList.CurrentPage(), 0);
  EXPECT_EQ(ShownRows(follows()), 0u);
}

// Two requests outstanding, answers in reverse order: only the page asked for last is shown,
// and an answer for another list or player is not taken at all.
TEST_F(UISocialTest, PageAnswersAreMatchedToTheirRequests) {
  rt.ui.Open(kSocial);
  Page(PersionType_Concerned, 0, 20, People(8));
  Click(kSocial, "Follow|NextButton");                    // asks for page 1
  Click(kSocial, "Follow|NextButton");                    // asks for page 2 before page 1 came
  Page(PersionType_Funs, 2, 20, People(2, 900));          // the fans list's answer
  Page(PersionType_Concerned, 2, 20, People(2, 800), 5);  // another player's
  // Neither stray answer was taken, so the first page still stands. Row numbers start at 1, and
  // People() starts at id 100.
  EXPECT_EQ(RowText(follows(), 1, "Name"), "P100");
  Page(PersionType_Concerned, 2, 20, People(4, 300));
  Page(PersionType_Concerned, 1, 20, People(8, 200));  // late: dropped
  EXPECT_EQ(TextAt(kSocial, "Follow|PageText"), "3/3");
  EXPECT_EQ(ShownRows(follows()), 4u);
  EXPECT_EQ(RowText(follows(), 1, "Name"), "P300");

  // The fans page reloading while the follow page waits: each list takes its own answer.
  Click(kSocial, "Toggles|FansToggle");
  // Makes the follow list wait for page 0 while the fans tab is in front. Its answer comes first,
  // so matching has to go by list type and not by the visible tab.
  rt.gUIFollowList.ResetInfo();
  Page(PersionType_Concerned, 0, 1, People(1, 111));
  Page(PersionType_Funs, 0, 2, People(2, 222));
  EXPECT_EQ(RowText(follows(), 1, "Name"), "P111");
  EXPECT_EQ(RowText(rt.gUIFansList.list, 1, "Name"), "P222");
  EXPECT_EQ(ShownRows(rt.gUIFansList.list), 2u);
}

TEST_F(UISocialTest, RowsShowOnlineStateTierIntimacyAndTheTemplateHead) {
  rt.ui.Open(kSocial);
  stPersion offline = Person(100, "Off", 3, 30060010, 2, 60);
  // With both coordinates at zero this row reads offline; the second row keeps those the helper
  // gives and reads online.
  offline.ubase.fLongitude = 0;
  offline.ubase.fLatitude = 0;
  stPersion online = Person(101, "On", 99, 0, 2, 3000);
  Page(PersionType_Concerned, 0, 2, {offline, online});
  NextFrame();
  EXPECT_EQ(RowText(follows(), 1, "Online"), "离线");
  EXPECT_EQ(RowText(follows(), 2, "Online"), "在线");
  EXPECT_EQ(RowText(follows(), 1, "Intimate"), "点头之交");
  EXPECT_EQ(RowText(follows(), 2, "Intimate"), "生死不离");
  EXPECT_EQ(RowText(follows(), 1, "Status"), "暂无动态信息");
  EXPECT_EQ(RowText(follows(), 1, "Tier|RankName"), Text("cfg_rankcupdata_m_cupNum_3"));
  // These two lines mark where the bright stars end: the third is lit, the fourth is not.
  EXPECT_EQ(RowSprite(follows(), 1, "Tier|Stars|Star3"), "rank_star_bright");
  EXPECT_EQ(RowSprite(follows(), 1, "Tier|Stars|Star4"), "rank_star_dark");
  // Rank 99 has no tier row: no tier is shown.
  EXPECT_EQ(RowText(follows(), 2, "Tier|RankName"), "");
  // The empty name is not enough; the star group must be off too, or stars would show without a
  // tier.
  EXPECT_FALSE(SysUtil::FindPath(Row(follows(), 2), "Tier|Stars").ActiveSelf());
  EXPECT_EQ(RowSprite(follows(), 1, "Head"), "head01");
  EXPECT_EQ(RowSprite(follows(), 2, "Head"), "head_default");

  // Row 1 reused for a player without head: the template's head, not the previous face.
  rt.gUIFollowList.ResetInfo();
  Page(PersionType_Concerned, 0, 1, {Person(102, "New")});
  NextFrame();
  EXPECT_EQ(RowSprite(follows(), 1, "Head"), "head_default");
}

TEST_F(UISocialTest, TheRowMenuUnfollowsAndTheResultReloadsAndCounts) {
  rt.ui.Open(kSocial);
  Page(PersionType_Concerned, 0, 1, {Person(100, "Vega")});
  // Item without a number reaches the first row, here player 100.
  ASSERT_TRUE(Click(kSocial, "Follow|List|Viewport|Content|Item|MoreButton"));
  EXPECT_TRUE(Visible(kSocial, "Follow|FollowMask"));
  // The mask lies beside the list and not inside a row, so the pressed row's player has to be
  // remembered; the unfollow request below must carry the same id.
  EXPECT_EQ(rt.gUIFollowList.GetCurPlayerID(), 100u);
  Click(kSocial, "Follow|FollowMask|Menu|RemarkButton");
  EXPECT_EQ(Notices().back(), White("功能暂未实现！"));
  // Clears the remark notice as well, since the last check compares the whole notice list.
  Forget();
  Click(kSocial, "Follow|FollowMask|Menu|CancelFollowButton");
  auto handled = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].uiPlayerId, 100u);
  EXPECT_EQ(handled[0].uiHandleType, HandleRelationType_CancelConcerned);

  // The effects below are checked once the result is in: the menu closes, the page reloads and the
  // count drops without new player data being sent.
  RelationResult(100, HandleRelationType_CancelConcerned, 0);
  EXPECT_FALSE(Visible(kSocial, "Follow|FollowMask"));
  EXPECT_EQ(PageRequests().size(), 1u);  // page 0 again
  EXPECT_EQ(TextAt(kSocial, "Toggles|FollowToggle|Count"), "2");
  EXPECT_EQ(Notices(), std::vector<std::string>{White("已取消关注！")});
}

TEST_F(UISocialTest, BlackListRowsRelieveAndFansRowsAnswerChat) {
  rt.ui.Open(kSocial);
  Click(kSocial, "Toggles|BlackListToggle");
  EXPECT_EQ(PageRequests().back().uiPersionType, PersionType_Black);
  Page(PersionType_Black, 0, 1, {Person(55, "Bad", 1, 0, 8)});
  EXPECT_EQ(RowText(rt.gUIBlackList.list, 1, "Status"), "暂无");
  Forget();
  Click(kSocial, "BlackList|List|Viewport|Content|Item|RelieveButton");
  auto handled = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].uiHandleType, HandleRelationType_CancelBlack);
  RelationResult(55, HandleRelationType_CancelBlack, 0);
  EXPECT_EQ(TextAt(kSocial, "Toggles|BlackListToggle|Count"), "0");
  // Sent after Forget(), so this is the reload caused by the result and not the request from
  // opening the tab.
  EXPECT_EQ(PageRequests().back().uiPersionType, PersionType_Black);

  Click(kSocial, "Toggles|FansToggle");
  Page(PersionType_Funs, 0, 1, {Person(66, "Fan", 1, 0, 4)});
  Click(kSocial, "Fans|List|Viewport|Content|Item|ChatButton");
  EXPECT_EQ(Notices().back(), White("聊天系统暂未开放！"));
}

TEST_F(UISocialTest, MatchPageIsAlwaysEmptyAndRecommendationsFillSixRows) {
  rt.ui.Open(kSocial);
  Click(kSocial, "Toggles|MatchToggle");
  EXPECT_TRUE(Visible(kSocial, "Match|MatchNone"));
  EXPECT_EQ(TextAt(kSocial, "Toggles|MatchToggle|Count"), "0");

  Forget();
  Click(kSocial, "Toggles|RecommendToggle");
  auto asked = Sent<C2RRequestRecommend>(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].uiCount, 6u);
  R2CAckRecommendResult answer;
  for (int i = 0; i < 6; ++i) {
    // A recommendation carries the bare base record, without the relation data of a page row.
    stBasePersion p = Person(300 + i, "R" + std::to_string(i)).ubase;
    p.uiConcerneds = 3;
    p.uiFuns = 12;
    answer.persions.push_back(p);
  }
  Relation(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, answer);
  const ListView& recommend = rt.gUIReCommendList.list;
  EXPECT_EQ(ShownRows(recommend), 6u);
  EXPECT_FALSE(Visible(kSocial, "Recommend|RecommendNone"));
  // Here | is part of the shown text, not a path separator.
  EXPECT_EQ(RowText(recommend, 1, "Counts"), "关注3|粉丝12");
  Forget();
  Click(kSocial, "Recommend|List|Viewport|Content|Item|FollowButton");
  auto follow = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].uiPlayerId, 300u);
  EXPECT_EQ(follow[0].uiHandleType, HandleRelationType_Concerned);

  Relation(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, R2CAckRecommendResult{});
  EXPECT_TRUE(Visible(kSocial, "Recommend|RecommendNone"));
  EXPECT_EQ(ShownRows(recommend), 0u);
  Relation(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, R2CAckRecommendResult{3, {}});
  // The whole log is compared, so the answer with six players logged nothing. The empty answer
  // gives the first line, and the failed one the second, ending in its result code.
  EXPECT_EQ(t.host.log.Lines(), (std::vector<std::string>{"没有可推荐的玩家信息",
                                                          "推荐失败 info.uiResult ======>>\t3"}));
}

TEST_F(UISocialTest, ListsBeforeThePlayerIsKnownSendNothingAndShowTheEmptyState) {
  // A runtime of its own, because the fixture's has already received the player's data in SetUp.
  testing::TestRuntime fresh;
  fresh.runtime.ui.Open(kSocial);
  EXPECT_TRUE(fresh.host.transport.Sent().empty());
  EXPECT_TRUE(fresh.host.input.Find(kSocial, "Follow|FollowNone").ActiveInHierarchy());
}

TEST_F(UISocialTest, TheTabTheUserLeftOnStaysCurrent) {
  rt.ui.Open(kSocial);
  Click(kSocial, "Toggles|BlackListToggle");
  rt.ui.Close(kSocial);
  // Takes the screen away as well, so the tab on reopening cannot come from leftover widgets but
  // has to come from gUISocial.
  t.host.gui.RemoveUI(kSocial);
  rt.ui.Open(kSocial);
  EXPECT_EQ(rt.gUISocial.CurrentTab(), ToggleType_BlackList);
  EXPECT_TRUE(Visible(kSocial, "BlackList"));
  EXPECT_FALSE(Visible(kSocial, "Follow"));
}

}  // namespace
}  // namespace orbit
