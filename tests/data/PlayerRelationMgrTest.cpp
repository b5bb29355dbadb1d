/*
 * Drives the relation manager from both sides: server messages are fired into the dispatcher,
 * requests are called directly, and the outcome is read back from recorded frames, notices, log
 * lines and counts. The manager's own record holds counts of follows, fans and blocks; SendSelf
 * takes them in that order and replaces the record whole, while later results and notices move a
 * single count by one. A test that needs a known start therefore sends that record first. Forget
 * drops what was recorded so far, so the checks after it see just what the test itself caused.
 */
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/data/LBasePersion.hpp"
#include "orbit/data/LRelationPersion.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::RelationFixture;

struct PlayerRelationMgrTest : RelationFixture {
  const PlayerRelationMgr& mgr() const { return rt.playerRelationMgr; }
};

TEST_F(PlayerRelationMgrTest, SubscribesToItsFourMessagesOnce) {
  for (MsgEnum id :
       {MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO,
        MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT,
        MsgEnum::RELATION_NOTIFY_CLIENT_MESSAGE_INFO}) {
    // Exactly one: with none the message would go unanswered, and with two a single follow notice
    // would add two fans.
    EXPECT_EQ(rt.dispatcher.CountOn(id), 1u) << ToWire(id);
  }
}

TEST_F(PlayerRelationMgrTest, EntersTheRelationServerWithThePlayerAndTheLoginData) {
  stAvatarInfo me;
  me.szPlayerName = "Nova";
  me.uiPlayerLevel = 7;
  me.uiCupNum = 20;
  me.uiHeadId = 30060020;
  SendAvatar(me);
  t.host.loginData.time = 1700000000;
  t.host.loginData.sign = "secret-sign";
  // The avatar must arrive before the request, which takes name, level and head from the player's
  // model. Forgetting comes after it, so that index 0 of the sent frames below is the enter
  // request.
  Forget();

  rt.playerRelationMgr.RequestEnterRelation(31.5, 121.25);

  auto sent = Sent<C2RRequestEnterRelation>(MsgEnum::CLIENT_REQUEST_RELATION_ENTER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(t.host.transport.Sent()[0].channel, Channel::IM);
  const stLgoinPersion& base = sent[0].ubase;
  EXPECT_EQ(base.uiPlayerId, kMe);
  EXPECT_EQ(base.szName, "Nova");
  EXPECT_EQ(base.uiRank, rt.playerManager.GetsegMent());
  EXPECT_EQ(base.uiLevel, 7);
  EXPECT_EQ(base.uiHeadId, 30060020u);
  // The message holds floats while the call passes double literals; 31.5 and 121.25 have exact
  // binary forms, so narrowing loses nothing here.
  EXPECT_FLOAT_EQ(base.fLatitude, 31.5f);
  EXPECT_FLOAT_EQ(base.fLongitude, 121.25f);
  EXPECT_EQ(sent[0].uiTime, 1700000000u);
  EXPECT_EQ(sent[0].szSign, "secret-sign");
  // The sign has to travel in the message, yet the journal, which is readable text, must not
  // repeat it on any line.
  for (const std::string& line : t.host.journal.Lines()) {
    EXPECT_EQ(line.find("secret-sign"), std::string::npos) << line;
  }
}

TEST_F(PlayerRelationMgrTest, RelationBits) {
  struct Case {
    uint32_t bits;
    bool follow, black, isFriend;
  };
  // The bits combine freely: 6 is 2 + 4, a follow that is also a friend, while 2 alone is a follow
  // without friendship. 10 is 2 + 8, so following and blocking can hold at once.
  for (Case c :
       {Case{6, true, false, true}, Case{2, true, false, false}, Case{10, true, true, false},
        Case{8, false, true, false}, Case{0, false, false, false}}) {
    EXPECT_EQ(PlayerRelationMgr::IsFollow(c.bits), c.follow) << c.bits;
    EXPECT_EQ(PlayerRelationMgr::IsBlack(c.bits), c.black) << c.bits;
    EXPECT_EQ(PlayerRelationMgr::IsFriend(c.bits), c.isFriend) << c.bits;
  }
}

TEST_F(PlayerRelationMgrTest, IntimacyNamesIncludeBothBounds) {
  struct Case {
    uint32_t points;
    std::string_view name;
  };
  // Upper bounds belong to the lower name: 50 still has the first, 51 has the next; likewise 2900
  // and 2901. The last name has no upper end, and 4000000000 is above the signed 32-bit range, so
  // a signed comparison would miss it.
  for (Case c :
       {Case{0, "萍水相逢"}, Case{50, "萍水相逢"}, Case{51, "点头之交"}, Case{150, "志同道合"},
        Case{2900, "同甘共苦"}, Case{2901, "生死不离"}, Case{4000000000u, "生死不离"}}) {
    EXPECT_EQ(mgr().GetIntimateName(c.points), c.name) << c.points;
  }
}

TEST_F(PlayerRelationMgrTest, ModelsTakeTheirRecordsAndReportAbsentOnes) {
  stBasePersion base;
  // The largest 64-bit id. The record is given no name, so the person's name becomes the id in
  // decimal; a signed conversion would print -1.
  base.uiPlayerId = 18446744073709551615ull;
  base.uiFuns = 4;
  LBasePersion person;
  person.Fill(&base, t.host.log);
  EXPECT_EQ(person.name, "18446744073709551615");
  EXPECT_EQ(person.fans, 4u);
  // An absent record leaves the earlier values as they were and adds one log line. The whole log
  // is compared below, so the successful Fill must have logged nothing.
  person.Fill(nullptr, t.host.log);
  EXPECT_EQ(person.fans, 4u);
  LRelationPersion relation;
  relation.persionType = 6;
  relation.Fill(nullptr, t.host.log);
  EXPECT_EQ(relation.persionType, 6u);
  EXPECT_EQ(t.host.log.Lines(),
            (std::vector<std::string>{"LBasePersion Data error", "LRelationPersion Data error"}));
}

TEST_F(PlayerRelationMgrTest, TheOwnRecordIsReplacedWholeAndAnAbsentOneIsLogged) {
  EXPECT_FALSE(mgr().HasSelfRelationInfo());
  SendSelf(3, 12, 1);
  EXPECT_TRUE(mgr().HasSelfRelationInfo());
  EXPECT_EQ(mgr().GetSelfRelationInfo().concerneds, 3u);
  EXPECT_EQ(mgr().SelfPlayerId(), kMe);

  // Fired without a message, so the handler gets no record: it logs the error and keeps the one
  // from SendSelf, whose 12 fans are still there.
  rt.dispatcher.Fire(MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO);
  EXPECT_EQ(t.host.log.Lines(), std::vector<std::string>{"SelfRelationInfo error"});
  EXPECT_EQ(mgr().GetSelfRelationInfo().fans, 12u);
}

TEST_F(PlayerRelationMgrTest, FollowNoticesMoveTheFanCountAndTheServerHasTheLastWord) {
  SendSelf(0, 1, 0);
  auto notify = [&](uint8_t type) {
    R2CNotifyClientMessageInfo msg;
    msg.message.uiType = type;
    Relation(MsgEnum::RELATION_NOTIFY_CLIENT_MESSAGE_INFO, msg);
  };
  notify(MessageType_Concerned);
  EXPECT_EQ(mgr().GetSelfRelationInfo().fans, 2u);
  notify(MessageType_Msg);
  EXPECT_EQ(mgr().GetSelfRelationInfo().fans, 2u);
  // Someone stopped following: one fan less, never below 0.
  notify(MessageType_CancelConcerned);
  notify(MessageType_CancelConcerned);
  notify(MessageType_CancelConcerned);
  // Three cancels against two fans go 2, 1, 0, 0; an unsigned count without the floor would wrap
  // to a huge number.
  EXPECT_EQ(mgr().GetSelfRelationInfo().fans, 0u);
  // The server's 9 replaces the local count and is not added to it.
  SendSelf(0, 9, 0);
  EXPECT_EQ(mgr().GetSelfRelationInfo().fans, 9u);
}

TEST_F(PlayerRelationMgrTest, RefusalsShowTheirDescriptionInRedAndChangeNoCount) {
  SendSelf(5, 0, 2);
  Forget();
  RelationResult(77, HandleRelationType_Concerned, RelationResult_ExistConcerned);
  RelationResult(77, HandleRelationType_Black, 25);  // a code the server does not define
  // A known code shows its own text; an unknown one falls back to a format text with the number
  // put in, so 25 stays visible to the player.
  EXPECT_EQ(Notices(), (std::vector<std::string>{
                           Red(Text("关注的人已经存在")),
                           Red(FormatText(Text("PlayerRelationMgr_UnknownResult"), {int64_t{25}})),
                       }));
  EXPECT_EQ(mgr().GetSelfRelationInfo().concerneds, 5u);
  EXPECT_EQ(mgr().GetSelfRelationInfo().blacks, 2u);
  EXPECT_TRUE(t.host.gui.ShownScreens().empty());
}

TEST_F(PlayerRelationMgrTest, CountsLoweredByRemovalsStayAtZero) {
  SendSelf(1, 0, 0);
  RelationResult(77, HandleRelationType_CancelConcerned, 0);
  RelationResult(78, HandleRelationType_CancelConcerned, 0);
  RelationResult(79, HandleRelationType_CancelBlack, 0);
  EXPECT_EQ(mgr().GetSelfRelationInfo().concerneds, 0u);
  EXPECT_EQ(mgr().GetSelfRelationInfo().blacks, 0u);
  // Success is announced even where the count was already 0: the second cancelled follow and the
  // cancelled block each still give their notice.
  EXPECT_EQ(Notices(), (std::vector<std::string>{White("已取消关注！"), White("已取消关注！"),
                                                 White("已取消拉黑！")}));
}

TEST_F(PlayerRelationMgrTest, BeforeTheOwnRecordCountsStartAtZeroAndTheIdIsThePlayers) {
  EXPECT_EQ(mgr().SelfPlayerId(), 0u);
  SendAvatar({});
  EXPECT_EQ(mgr().SelfPlayerId(), kMe);
  RelationResult(77, HandleRelationType_Concerned, 0);
  // A successful follow counts up from zero without an own record, and must not make the manager
  // claim that it has received one.
  EXPECT_EQ(mgr().GetSelfRelationInfo().concerneds, 1u);
  EXPECT_FALSE(mgr().HasSelfRelationInfo());
}

TEST_F(PlayerRelationMgrTest, RequestsGoOnTheRelationChannel) {
  rt.playerRelationMgr.RequestRelation(42, HandleRelationType_Black, "note");
  rt.playerRelationMgr.RequestRecommend(6);
  auto handled = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].uiPlayerId, 42u);
  EXPECT_EQ(handled[0].uiHandleType, HandleRelationType_Black);
  EXPECT_EQ(handled[0].szRemark, "note");
  auto recommend = Sent<C2RRequestRecommend>(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND);
  ASSERT_EQ(recommend.size(), 1u);
  EXPECT_EQ(recommend[0].uiCount, 6u);
  // Nothing was forgotten beforehand, so this covers whatever the fixture's set-up sent as well as
  // the two requests.
  for (const orbit::Frame& frame : t.host.transport.Sent()) EXPECT_EQ(frame.channel, Channel::IM);
}

}  // namespace
}  // namespace orbit
