// One walk through the social screens as a player makes it: ranking, a profile, follow, the
// hub on its follow page, unfollow from there, and the own profile's loadout.
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::Person;
using testing::RelationFixture;

constexpr const char* kRanking = "Menu/UI_RankingList";
constexpr const char* kOthers = "Menu/UI_OthersAccount";
constexpr const char* kSocial = "Menu/UI_Social";
constexpr const char* kAccount = "Menu/UI_Account";
constexpr const char* kTips = "Common/UI_TipsDesc";

TEST_F(RelationFixture, RankingProfileFollowHubAndUnfollow) {
  SendAvatar({.uiWeaponId = 30000001, .uiClothesId = 30010020});
  rt.playerRelationMgr.RequestEnterRelation(0, 0);
  Relation(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT,
           R2CAckEnterRelationResult{RelationResult_Success});
  SendSelf(2, 5, 0);

  // The ranking opens under the wait mask; the answer fills it.
  rt.ui.Open(kRanking);
  EXPECT_TRUE(t.host.screenMask.shown);
  L2CAckRankListResult ranking;
  ranking.uiSelfRank = 9;
  stRankAvatarInfo vega;
  vega.uiPlayerId = 77;
  vega.szName = "Vega";
  vega.uiRank = 1;
  vega.uiParam = 900;
  ranking.sRankList = {vega};
  Login(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, ranking);
  EXPECT_FALSE(t.host.screenMask.shown);
  EXPECT_EQ(TextAt(kRanking, "List|Viewport|Content|Item|Name"), "Vega");

  // Vega's row opens her profile.
  ASSERT_TRUE(Click(kRanking, "List|Viewport|Content|Item|bg"));
  ASSERT_TRUE(t.host.gui.IsShown(kOthers));
  R2CAckSeekByIDResult seek;
  seek.basepersion = Person(77, "Vega").ubase;
  Relation(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, seek);
  EXPECT_EQ(TextAt(kOthers, "Information|IntimateName"), "陌生人");

  // Follow: the profile hides, the ranking closes, the notice shows, the hub opens on its
  // follow page with the new count.
  Forget();
  ASSERT_TRUE(Click(kOthers, "Information|FollowButton"));
  auto follow = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].uiPlayerId, 77u);
  RelationResult(77, HandleRelationType_Concerned, 0);
  EXPECT_FALSE(t.host.gui.IsShown(kOthers));
  EXPECT_FALSE(t.host.gui.IsShown(kRanking));
  EXPECT_EQ(Notices(), std::vector<std::string>{White("关注成功！")});
  ASSERT_TRUE(t.host.gui.IsShown(kSocial));
  EXPECT_TRUE(Visible(kSocial, "Follow"));
  EXPECT_EQ(TextAt(kSocial, "Toggles|FollowToggle|Count"), "3");
  auto pages = Sent<C2RRequestRelationPage>(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].uiPersionType, PersionType_Concerned);
  R2CAckRelationPageResult page;
  page.uiPlayerId = kMe;
  page.uiMaxItem = 3;
  page.uiPersionType = PersionType_Concerned;
  page.relations = {Person(75, "Ann"), Person(76, "Bo"), Person(77, "Vega")};
  Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, page);
  EXPECT_EQ(ShownRows(rt.gUIFollowList.list), 3u);

  // Unfollow Vega from her row's menu: the count falls back and the page reloads without her.
  Forget();
  SysUtil::FindPath(Row(rt.gUIFollowList.list, 3), "MoreButton").Get<gui::Button>().Click();
  ASSERT_TRUE(Click(kSocial, "Follow|FollowMask|Menu|CancelFollowButton"));
  auto unfollow = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(unfollow.size(), 1u);
  EXPECT_EQ(unfollow[0].uiPlayerId, 77u);
  EXPECT_EQ(unfollow[0].uiHandleType, HandleRelationType_CancelConcerned);
  RelationResult(77, HandleRelationType_CancelConcerned, 0);
  EXPECT_EQ(TextAt(kSocial, "Toggles|FollowToggle|Count"), "2");
  EXPECT_EQ(rt.playerRelationMgr.GetSelfRelationInfo().concerneds, 2u);
  EXPECT_EQ(Notices(), std::vector<std::string>{White("已取消关注！")});
  page.uiMaxItem = 2;
  page.relations.pop_back();
  Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, page);
  EXPECT_EQ(ShownRows(rt.gUIFollowList.list), 2u);
  EXPECT_FALSE(Visible(kSocial, "Follow|FollowMask"));

  // The own profile's loadout page: the planet's attribute and skill rows of the skin details
  // (the first row of each list is its hidden template); a pressed attribute row explains it.
  ASSERT_TRUE(Click(kSocial, "CloseButton"));
  stAttribute attr;
  attr.uiForce = 120;
  Login(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  rt.ui.Open(kAccount);
  ASSERT_TRUE(Click(kAccount, "Toggles|AttrToggle"));
  EXPECT_EQ(TextAt(kAccount, "Attr|AttrList|attrItem[2]|Attr"),
            FormatText(Text("cfg_attrid_AttrDisplay_1"), {int64_t{120}}));
  EXPECT_EQ(TextAt(kAccount, "Attr|SkillList|skillItem[2]|Name"),
            Text("cfg_skill_SkillName_30010020"));
  EXPECT_TRUE(Find(kAccount, "Attr|SkillList|skillItem[3]").IsNil());
  ASSERT_TRUE(Click(kAccount, "Attr|AttrList|attrItem[2]"));
  ASSERT_TRUE(t.host.gui.IsShown(kTips));
  EXPECT_EQ(TextAt(kTips, "Content|Text"), Text("cfg_attrid_AttrDes_1"));
}

// Black-listing from a profile while the hub is open on another tab: the hub switches to the
// black list and reloads it.
TEST_F(RelationFixture, BlackListingSwitchesTheOpenHub) {
  SendAvatar({});
  SendSelf(0, 0, 0);
  rt.ui.Open(kSocial);
  Click(kSocial, "Toggles|FansToggle");
  rt.gUIOtherPlayerInfo.SetPlayerID(55);
  rt.ui.Open(kOthers);
  Forget();
  RelationResult(55, HandleRelationType_Black, 0);
  EXPECT_FALSE(t.host.gui.IsShown(kOthers));
  EXPECT_EQ(Notices(), std::vector<std::string>{White("已拉黑！")});
  EXPECT_TRUE(Visible(kSocial, "BlackList"));
  EXPECT_FALSE(Visible(kSocial, "Fans"));
  EXPECT_EQ(TextAt(kSocial, "Toggles|BlackListToggle|Count"), "1");
  auto pages = Sent<C2RRequestRelationPage>(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.back().uiPersionType, PersionType_Black);
}

}  // namespace
}  // namespace orbit
