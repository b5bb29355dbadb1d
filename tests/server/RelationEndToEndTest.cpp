// The relation service with real client runtimes on the TCP transport: entering with the login
// signature, follows with the notice to the followed player, black lists, seeks, pages and
// recommendations, every answer decoded at the client's dispatcher.

#include <gtest/gtest.h>

#include "ClientInbox.hpp"
#include "EmbeddedServer.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;
// All guests share one password, so logging in again under a name already used reaches the same
// account, as the second "bob" does below.
constexpr const char* kSecret = "host-kept guest secret 0123456789";

// A client that has logged in, entered the game and entered the relation server.
struct Player {
  Player(EmbeddedServer& s, const std::string& name) : client(s.game(), s.im()) {
    std::optional<L2CGuestLoginResult> login;
    auto onLogin = [&](const L2CGuestLoginResult& r) { login = r; };
    // Registered before the request goes out, so the answer cannot slip past. The delegate points
    // at the local lambda, which stays alive while the poll below runs it.
    client.runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
                                   Delegate::Of(&onLogin));
    client.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
                            C2LGuestLogin{.szName = name, .szPassword = kSecret, .uiServerId = 1});
    EXPECT_TRUE(client.PollUntil([&] { return login.has_value(); }));
    // If no login answer came, the fields become those of an empty result instead of reading an
    // empty optional. The id is then 0, which the first test checks for.
    id = login.value_or(L2CGuestLoginResult{}).uiAccountId;
    time = login.value_or(L2CGuestLoginResult{}).uiTime;
    sign = login.value_or(L2CGuestLoginResult{}).szSign;
    Inbox<R2CAckEnterRelationResult> entered(client, MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT);
    client.runtime.net.SendIM(
        MsgEnum::CLIENT_REQUEST_RELATION_ENTER,
        C2RRequestEnterRelation{
            .ubase = {.uiPlayerId = id, .szName = name}, .uiTime = time, .szSign = sign});
    EXPECT_EQ(entered.Next().uiResult, RelationResult_Success);
    // The own record is a separate message from the enter result, so it is waited for separately.
    EXPECT_TRUE(self.WaitFor(1));
  }

  // Sends one request on the IM channel and returns the next answer of the given type. The inbox
  // is opened before sending, so a quick answer is not lost. Nothing ties the answer to the
  // request, so this suits answers the client does not also ask for by itself; Page does its own
  // matching.
  template <class Answer, class Request>
  Answer Ask(MsgEnum id, const Request& request, MsgEnum answerId) {
    Inbox<Answer> answers(client, answerId);
    client.runtime.net.SendIM(id, request);
    return answers.Next();
  }
  // Type is one of the HandleRelationType values, narrowed to the byte the message carries. The
  // remark matters for a follow, where the answer's relation gives it back.
  R2CAckHandleRelationResult Handle(uint64_t other, uint32_t type, std::string remark = {}) {
    return Ask<R2CAckHandleRelationResult>(
        MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION,
        C2RRequestHandleRelation{.uiPlayerId = other,
                                 .uiHandleType = static_cast<uint8_t>(type),
                                 .szRemark = std::move(remark)},
        MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT);
  }
  R2CAckSeekByIDResult Seek(uint64_t other) {
    return Ask<R2CAckSeekByIDResult>(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID,
                                     C2RRequestSeekByID{.uiPlayerId = other},
                                     MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT);
  }
  // The page answer that echoes this request: the client's own relations manager asks for
  // pages too (a follow reloads the hub's follow list), and those answers are not this one's.
  R2CAckRelationPageResult Page(uint32_t type, uint16_t page, uint64_t owner = 0) {
    // An owner of 0 stands for this player's own list; another id asks for somebody else's.
    const uint64_t whose = owner != 0 ? owner : id;
    // One inbox serves all the tries, so answers that arrive close together are taken in turn and
    // none is dropped between rounds.
    Inbox<R2CAckRelationPageResult> answers(client,
                                            MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT);
    client.runtime.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE,
                              C2RRequestRelationPage{.uiPlayerId = whose,
                                                     .uiPersionType = static_cast<uint8_t>(type),
                                                     .uiCount = 8,
                                                     .uiPage = page});
    R2CAckRelationPageResult answer;
    // Gives up after eight answers and returns the last one read, so a missing answer shows up as
    // failed expectations in the test rather than as an endless loop.
    for (int tries = 0; tries < 8; ++tries) {
      answer = answers.Next();
      if (answer.uiPlayerId == whose && answer.uiPersionType == type && answer.uiPage == page) {
        break;
      }
    }
    return answer;
  }

  // Must stay ahead of self: members are built in declaration order, and the inbox needs a live
  // client to listen on. It also has to listen before the constructor body enters, because the own
  // record is sent during that step.
  TcpClientRuntime client;
  Inbox<R2CSendClientPlayerInfo> self{client, MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO};
  uint64_t id = 0;
  uint32_t time = 0;
  std::string sign;
};

// Each test gets its own embedded server, shared by the players it creates.
class RelationEndToEnd : public ::testing::Test {
 protected:
  // Players that exist only in the store (nobody logs in as them), with falling trophies.
  std::vector<uint64_t> Seed(int n) {
    std::vector<uint64_t> ids;
    // The rows are written through the running server's own store. The ids are returned right
    // after Run, so the callback must have finished by then.
    s.server->Run([&](server::Store& store) {
      server::Transaction tx = store.Begin();
      for (int i = 0; i < n; ++i) {
        int64_t id =
            store.CreateAccount("seed-" + std::to_string(i), "-", server::HashKind::Argon2id, 0);
        server::AvatarRecord a = server::rules::NewAvatar(id, 0);
        a.playerName = "Seed" + std::to_string(i);
        // Seed 0 has 1000 trophies, seed 1 has 999, and so on, so the index in the returned list
        // is also the trophy order. The recommendation check relies on this.
        a.cups = 1000 - i;
        store.InsertAvatar(a);
        ids.push_back(static_cast<uint64_t>(id));
      }
      tx.Commit();
    });
    return ids;
  }

  EmbeddedServer s;
};

// The steps build on each other: follow, refusals, follow back, unfollow, black-list and its
// removal, then a fresh login. Moving one changes the counts and flags expected after it.
TEST_F(RelationEndToEnd, FollowsBlackListsAndTheNoticeToTheFollowed) {
  Player a(s, "alice");
  Player b(s, "bob");
  ASSERT_NE(a.id, 0u);
  ASSERT_NE(b.id, 0u);
  EXPECT_EQ(a.self.got[0].ubase.uiPlayerId, a.id);
  EXPECT_EQ(a.self.got[0].ubase.uiConcerneds, 0u);
  // Opened before the first follow and kept to the end of the test, so Bob's notices are read in
  // the order they arrive.
  Inbox<R2CNotifyClientMessageInfo> notices(b.client, MsgEnum::RELATION_NOTIFY_CLIENT_MESSAGE_INFO);

  auto followed = a.Handle(b.id, HandleRelationType_Concerned, "Bobby");
  EXPECT_EQ(followed.uiResult, RelationResult_Success);
  EXPECT_EQ(followed.uiHandleType, HandleRelationType_Concerned);
  EXPECT_EQ(followed.basepersion.uiPlayerId, b.id);
  // The answer describes the followed player after the change, so Alice is already counted among
  // Bob's fans.
  EXPECT_EQ(followed.basepersion.uiFuns, 1u);
  EXPECT_EQ(followed.relation.szRemark, "Bobby");
  EXPECT_EQ(followed.relation.uiPersionType, PersionType_Concerned);
  R2CNotifyClientMessageInfo notice = notices.Next();
  EXPECT_EQ(notice.message.uiType, MessageType_Concerned);
  EXPECT_EQ(notice.message.uiSenderId, a.id);
  EXPECT_EQ(notice.message.uiReceiverId, b.id);

  // The first row depends on the follow just made. The refusals must leave no trace: the notice
  // read after them is the one for the later unfollow.
  struct Refusal {
    const char* what;
    uint64_t other;
    uint32_t type;
    uint16_t code;
  } refusals[] = {
      {"a second follow", b.id, HandleRelationType_Concerned, RelationResult_ExistConcerned},
      {"following oneself", a.id, HandleRelationType_Concerned, RelationResult_ParamErr},
      {"an unknown player", 987654321, HandleRelationType_Concerned, RelationResult_NoExist},
      {"a handle type never served", b.id, HandleRelationType_Praise, RelationResult_ParamErr},
  };
  for (const Refusal& r : refusals) {
    auto ack = a.Handle(r.other, r.type);
    EXPECT_EQ(ack.uiResult, r.code) << r.what;
    // A refusal still names the player asked about, even one that does not exist.
    EXPECT_EQ(ack.uiPlayerId, r.other) << r.what;
  }
  // Bob follows back: each sees the other as followed and fan.
  EXPECT_EQ(b.Handle(a.id, HandleRelationType_Concerned).relation.uiPersionType,
            PersionType_Concerned | PersionType_Funs);
  EXPECT_EQ(a.Seek(b.id).relation.uiPersionType, PersionType_Concerned | PersionType_Funs);

  EXPECT_EQ(a.Handle(b.id, HandleRelationType_CancelConcerned).uiResult, RelationResult_Success);
  // This is the very next notice after the first follow, which shows that none of the four refused
  // requests sent Bob one.
  EXPECT_EQ(notices.Next().message.uiType, MessageType_CancelConcerned);
  // Repeating a cancel is refused with its own code rather than passed off as a success; the black
  // list below behaves the same way.
  EXPECT_EQ(a.Handle(b.id, HandleRelationType_CancelConcerned).uiResult,
            RelationResult_NoExistCancelConcerned);
  EXPECT_EQ(a.Seek(a.id).basepersion.uiConcerneds, 0u);
  EXPECT_EQ(a.Seek(b.id).basepersion.uiFuns, 0u);

  EXPECT_EQ(a.Handle(b.id, HandleRelationType_Black).uiResult, RelationResult_Success);
  EXPECT_EQ(a.Handle(b.id, HandleRelationType_Black).uiResult, RelationResult_ExistBlack);
  EXPECT_EQ(a.Seek(a.id).basepersion.uiBlacks, 1u);
  auto black = a.Page(PersionType_Black, 0);
  EXPECT_EQ(black.uiMaxItem, 1u);
  ASSERT_EQ(black.relations.size(), 1u);
  EXPECT_EQ(black.relations[0].ubase.uiPlayerId, b.id);
  // Black-listing Bob does not end his own follow of Alice, so the fan flag stands beside the
  // black flag.
  EXPECT_EQ(black.relations[0].relation.uiPersionType, PersionType_Black | PersionType_Funs);
  // Nobody else may read a black list.
  EXPECT_EQ(b.Page(PersionType_Black, 0, a.id).uiResult, RelationResult_ParamErr);
  EXPECT_EQ(a.Handle(b.id, HandleRelationType_CancelBlack).uiResult, RelationResult_Success);
  EXPECT_EQ(a.Handle(b.id, HandleRelationType_CancelBlack).uiResult,
            RelationResult_NoExistCancelBlack);
  EXPECT_EQ(a.Seek(a.id).basepersion.uiBlacks, 0u);
  EXPECT_EQ(a.Page(PersionType_Black, 0).uiMaxItem, 0u);

  // The changes are in the store: a new enter sends the counts again.
  Player again(s, "bob");
  // Bob still follows Alice, while Alice's follow of him was cancelled: one followed, no fans.
  EXPECT_EQ(again.self.got[0].ubase.uiConcerneds, 1u);
  EXPECT_EQ(again.self.got[0].ubase.uiFuns, 0u);
}

// Twenty seeded players are more than two pages of eight, and Alice follows them in two rounds so
// that the page boundary is met exactly before it is passed.
TEST_F(RelationEndToEnd, SeeksPagesAndRecommendations) {
  std::vector<uint64_t> seeds = Seed(20);
  Player a(s, "alice");
  Player b(s, "bob");

  auto known = a.Seek(seeds[3]);
  EXPECT_EQ(known.uiResult, RelationResult_Success);
  EXPECT_EQ(known.basepersion.uiPlayerId, seeds[3]);
  EXPECT_EQ(known.basepersion.szName, "Seed3");
  // An id far above those handed out in a fresh store, so it belongs to nobody.
  auto unknown = a.Seek(4'000'000'000ull);
  EXPECT_EQ(unknown.uiResult, RelationResult_NoExist);
  EXPECT_EQ(unknown.basepersion.uiPlayerId, 4'000'000'000ull);  // the answer names what it answers

  auto empty = a.Page(PersionType_Concerned, 0);
  EXPECT_EQ(empty.uiResult, RelationResult_Success);
  EXPECT_EQ(empty.uiMaxItem, 0u);
  EXPECT_TRUE(empty.relations.empty());

  // Exactly one page's worth: page 0 must be full and page 1 empty, with the total still 8.
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(a.Handle(seeds[i], HandleRelationType_Concerned).uiResult, RelationResult_Success)
        << i;
  }
  auto eight = a.Page(PersionType_Concerned, 0);
  EXPECT_EQ(eight.uiMaxItem, 8u);
  EXPECT_EQ(eight.relations.size(), 8u);
  EXPECT_TRUE(a.Page(PersionType_Concerned, 1).relations.empty());

  for (int i = 8; i < 20; ++i) {
    ASSERT_EQ(a.Handle(seeds[i], HandleRelationType_Concerned).uiResult, RelationResult_Success)
        << i;
  }
  std::vector<uint64_t> listed;
  // Twenty entries in pages of eight come as 8, 8 and 4. The total stays 20 on each page, whatever
  // the page itself holds.
  for (uint16_t page = 0; page < 3; ++page) {
    auto p = a.Page(PersionType_Concerned, page);
    EXPECT_EQ(p.uiPlayerId, a.id);
    EXPECT_EQ(p.uiPersionType, PersionType_Concerned);
    EXPECT_EQ(p.uiPage, page);
    EXPECT_EQ(p.uiMaxItem, 20u);
    EXPECT_EQ(p.relations.size(), page < 2 ? 8u : 4u) << page;
    for (const stPersion& e : p.relations) {
      listed.push_back(e.ubase.uiPlayerId);
      EXPECT_EQ(e.relation.uiPersionType, PersionType_Concerned);
    }
  }
  // The order of the pages is not under test, so the ids are sorted first. The comparison needs
  // the seeds in ascending id order, which holds because the accounts were created one after
  // another. A player listed twice or left out would break the equality.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, seeds);  // each followed player once, across the pages
  // A seeded player's fans, read by somebody else.
  auto fans = b.Page(PersionType_Funs, 0, seeds[0]);
  ASSERT_EQ(fans.relations.size(), 1u);
  EXPECT_EQ(fans.relations[0].ubase.uiPlayerId, a.id);

  // Everybody but Bob is followed by Alice: Bob is all she is recommended. Bob gets the best
  // trophy counts but the black-listed one's, never himself.
  auto forA = a.Ask<R2CAckRecommendResult>(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND,
                                           C2RRequestRecommend{.uiCount = 6},
                                           MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT);
  // Six were asked for, but a short list is a valid answer: it is not padded with players she
  // already follows or with Alice herself.
  ASSERT_EQ(forA.persions.size(), 1u);
  EXPECT_EQ(forA.persions[0].uiPlayerId, b.id);
  // Seed 0 has the most trophies, so taking it out must move the whole answer down by one.
  ASSERT_EQ(b.Handle(seeds[0], HandleRelationType_Black).uiResult, RelationResult_Success);
  auto forB = b.Ask<R2CAckRecommendResult>(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND,
                                           C2RRequestRecommend{.uiCount = 6},
                                           MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT);
  ASSERT_EQ(forB.persions.size(), 6u);
  // The six expected are seeds 1 to 6, with 999 down to 994 trophies, best first.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(forB.persions[i].uiPlayerId, seeds[i + 1]) << i;
}

TEST_F(RelationEndToEnd, AForgedLoginSignatureIsRefused) {
  Player a(s, "alice");
  // A bare socket is used here because the Player helper expects its entering to succeed.
  RawClient raw(s.im());
  std::string forged = a.sign;
  // Swaps the first character for a different one whatever it was, so the signature keeps its
  // length but can never equal the real one.
  forged[0] = forged[0] == '0' ? '1' : '0';
  raw.Send(
      MsgEnum::CLIENT_REQUEST_RELATION_ENTER,
      C2RRequestEnterRelation{.ubase = {.uiPlayerId = a.id}, .uiTime = a.time, .szSign = forged});
  // The same list is handed to both Expect calls below, so the count at the end covers the whole
  // exchange.
  std::vector<uint16_t> seen;
  auto ack =
      raw.Expect<R2CAckEnterRelationResult>(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, &seen);
  ASSERT_TRUE(ack.has_value());
  EXPECT_EQ(ack->uiResult, RelationResult_SignErr);
  // Not entered: no own record came, and a change is refused.
  raw.Send(
      MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION,
      C2RRequestHandleRelation{.uiPlayerId = a.id, .uiHandleType = HandleRelationType_Concerned});
  auto refused = raw.Expect<R2CAckHandleRelationResult>(
      MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, &seen);
  ASSERT_TRUE(refused.has_value());
  // Before a successful enter, a change is answered with the Loading code rather than left
  // unanswered.
  EXPECT_EQ(refused->uiResult, RelationResult_Loading);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), ToWire(MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO)),
            0);
  // The refused request named Alice as the one to follow, so her fan count must still be 0.
  EXPECT_EQ(a.Seek(a.id).basepersion.uiFuns, 0u);
  // The log must give the reason for the refusal, yet must not contain the genuine signature.
  EXPECT_TRUE(s.log.Has("refused: bad or expired signature"));
  EXPECT_FALSE(s.log.Has(a.sign));
}

}  // namespace
}  // namespace orbit::testing
