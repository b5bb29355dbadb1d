// The match queue, the game service and the simulator with real client runtimes on the TCP
// transport: the signed room notice, the scene enter (a forged room signature refused), the
// eliminations, the results in the store and the host-only match summary.

#include <gtest/gtest.h>

#include "ClientInbox.hpp"
#include "EmbeddedServer.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/host/HostInbound.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/sim/MatchSimulator.hpp"
#include "server/store/MatchStore.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

// The experience test logs "ann" in twice and expects the same account id back, so both logins
// must present this same secret.
constexpr const char* kSecret = "host-kept guest secret 0123456789";

// Builds the enter request from the room notice by copying its room, action, time and signature
// unchanged. The forging step below shows that changing the room, the action or the signature gets
// the request refused. The account comes from the caller, not from the notice.
C2GRequestEnterSimpleScene EnterOf(uint64_t account, const L2CNotifyEnterRoom& n) {
  return {.uiAccountId = account,
          .uiRoomId = n.uiRoomId,
          .byHandleType = n.byHandleType,
          .uiTime = n.uiTime,
          .szSign = n.szSign};
}

// The end-to-end test depends on this property: it replays a stored seed and expects the very
// eliminations the client was sent.
TEST(MatchSimulator, TheSameSeedPlaysTheSameMatch) {
  std::vector<server::sim::Entrant> humans = {{.id = 7, .name = "Ann", .cups = 100}};
  auto a = server::sim::Play(42, humans);
  auto b = server::sim::Play(42, humans);
  // Humans take the first places and bots fill the rest, so with one human place 1 is already "Bot
  // 1". The size is asserted because the lines below index into the list.
  ASSERT_EQ(a.players.size(), 2 * server::sim::kTeamSize);
  EXPECT_EQ(a.players[0].id, 7u);
  EXPECT_EQ(a.players[1].name, "Bot 1");
  ASSERT_EQ(a.eliminations.size(), b.eliminations.size());
  for (size_t i = 0; i < a.eliminations.size(); ++i) {
    EXPECT_EQ(a.eliminations[i].time, b.eliminations[i].time);
    EXPECT_EQ(a.eliminations[i].victim, b.eliminations[i].victim);
  }
  EXPECT_EQ(a.winner, b.winner);
  bool differs = false;  // another seed gives another match
  // Two seeds may by chance agree on both the elimination count and the end time, so up to 19
  // seeds are tried and the loop stops at the first that differs.
  for (uint64_t seed = 1; seed < 20 && !differs; ++seed) {
    auto c = server::sim::Play(seed, humans);
    differs = c.eliminations.size() != a.eliminations.size() || c.endTime != a.endTime;
  }
  EXPECT_TRUE(differs);
}

TEST(MatchSimulator, AClassicMatchIsOneAgainstOne) {
  std::vector<server::sim::Entrant> humans = {{.id = 7, .name = "Ann"}, {.id = 8, .name = "Bo"}};
  // The classic team size is 1, so two humans fill both teams and no bot is added.
  auto m = server::sim::Play(42, humans, server::sim::TeamSize(MatchMode::Classic));
  ASSERT_EQ(m.players.size(), 2u);
  EXPECT_EQ(m.players[0].id, 7u);
  EXPECT_EQ(m.players[1].id, 8u);  // the second human is the opponent
  EXPECT_EQ(m.lines[0].team, 0);
  EXPECT_EQ(m.lines[1].team, 1);
  for (const auto& line : m.lines) EXPECT_EQ(line.assists, 0);  // nobody to help
  // A victim is an index into the players, not an account id, so with two players it must be 0 or
  // 1.
  for (const auto& e : m.eliminations) EXPECT_LT(e.victim, 2u);
  EXPECT_EQ(server::sim::Play(42, {humans[0]}, 1).players[1].name, "Bot 1");
}

TEST(MatchModes, MapIdsNameTheMode) {
  struct Case {
    uint32_t map;
    MatchMode mode;
  };
  // The cases sit on the edges of the ranges: 0 to 99 is a team map, 100 to 199 a classic one, and
  // 200 and above has no mode. The largest id shows that a high value does not wrap round into a
  // valid range.
  for (Case c : {Case{0, MatchMode::Team}, Case{99, MatchMode::Team}, Case{100, MatchMode::Classic},
                 Case{199, MatchMode::Classic}, Case{200, MatchMode::Unknown},
                 Case{UINT32_MAX, MatchMode::Unknown}}) {
    EXPECT_EQ(ModeOfMap(c.map), c.mode) << c.map;
  }
  EXPECT_EQ(ModeOfMap(kClassicMapId), MatchMode::Classic);
  EXPECT_EQ(ModeOfMap(kTeamMapId), MatchMode::Team);
}

TEST(MatchSimulator, TheResultFormula) {
  using server::sim::PlayerLine;
  // The change is signed and knows nothing of the player's balance: a defeat with 2 kills gives
  // -13 even to a player with no trophies. Keeping the total from going below 0 is left to whoever
  // applies it.
  EXPECT_EQ(server::sim::CupChange(PlayerLine{.kills = 3, .resultFlag = MatchResult_Triumph}), 28);
  EXPECT_EQ(server::sim::CupChange(PlayerLine{.kills = 12, .resultFlag = MatchResult_Victory}), 30);
  EXPECT_EQ(server::sim::CupChange(PlayerLine{.kills = 2, .resultFlag = MatchResult_Defeat}), -13);
  EXPECT_EQ(server::sim::CupChange(PlayerLine{.kills = 0, .resultFlag = MatchResult_Crushed}), -20);
  EXPECT_EQ(server::sim::ExpGain(PlayerLine{
                .kills = 2, .assists = 1, .life = 300, .resultFlag = MatchResult_Victory}),
            20 + 8 + 2 + 20 + 30);
}

class GameEndToEnd : public ::testing::Test {
 protected:
  // Built anew for each test, so every test starts with an empty store, the clock at its start
  // time and room numbers counting from the beginning.
  EmbeddedServer s;
};

TEST_F(GameEndToEnd, AQueuedMatchIsPlayedStoredAndSummarisedForTheHost) {
  TcpClientRuntime c(s.game(), s.im());
  HostInbound host(c.host, c.runtime);
  c.inbound = &host;
  uint64_t me = c.GuestEnter("ann", kSecret);
  ASSERT_NE(me, 0u);
  // The inboxes subscribe before the first request goes out, so no answer can be dispatched
  // unrecorded. They are declared after the client, so they drop their subscriptions before its
  // runtime is destroyed.
  Inbox<L2CAckHandleRoomResult> acks(c, MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT);
  Inbox<L2CNotifyEnterRoom> rooms(c, MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM);
  Inbox<G2CAckEnterSimpleSceneResult> entered(c,
                                              MsgEnum::GAME_ACK_CLIENT_ENTER_SIMPLE_SCENE_RESULT);
  Inbox<G2CAckClientDieInfo> deaths(c, MsgEnum::GAME_ACK_CLIENT_DIE_INFO);
  Inbox<G2CUpdateAvatarInfo> updates(c, MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO);

  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
                     C2LRequestHandleRoom{.byHandleType = RoomAction_Queue, .uiMapId = 3});
  auto ack = acks.Next();
  EXPECT_EQ(ack.uiResult, RoomResult_Success);
  EXPECT_EQ(ack.uiMapId, 3u);
  L2CNotifyEnterRoom room = rooms.Next();
  EXPECT_NE(room.uiRoomId, 0u);
  EXPECT_EQ(room.szIP, "127.0.0.1");
  EXPECT_EQ(room.uiPort, s.game());
  EXPECT_EQ(room.byHandleType, RoomAction_Queue);
  EXPECT_EQ(room.szSign.size(), 64u);

  // Forged: another room, another action, one digit changed. Each is refused as a bad signature.
  std::string flipped = room.szSign;
  // The new digit depends on the old one, so the copy differs whatever the signature holds: 'a'
  // becomes 'b', anything else becomes 'a'.
  flipped[5] = flipped[5] == 'a' ? 'b' : 'a';
  // Each request starts as a valid one and has a single field changed, so its refusal can only
  // come from that field.
  C2GRequestEnterSimpleScene forged[3] = {EnterOf(me, room), EnterOf(me, room), EnterOf(me, room)};
  forged[0].uiRoomId += 1;
  forged[1].byHandleType = RoomAction_Reenter;
  forged[2].szSign = flipped;
  for (const auto& f : forged) {
    c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, f);
    // Waiting for each answer before sending the next request ties every refusal to its own
    // forgery.
    EXPECT_EQ(entered.Next().uiResult, RoomResult_BadSignature);
  }
  EXPECT_TRUE(deaths.got.empty());
  EXPECT_TRUE(s.log.Has("refused: bad room signature"));

  // The unchanged notice must still work here: the refused attempts neither used up nor closed the
  // room.
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, EnterOf(me, room));
  EXPECT_EQ(entered.Next().uiResult, RoomResult_Success);
  ASSERT_TRUE(c.PollUntil([&] { return host.summaries == 1; }));

  // What the simulator played from the room's seed, seen by the client and the host.
  std::vector<server::sim::Entrant> humans = {{.id = me, .name = std::to_string(me)}};
  uint64_t seed = 0;
  std::vector<server::MatchResultRecord> stored;
  // The room's seed is not in the notice, so it is read from the stored result. `stored` is used
  // right after this call, which relies on Run having finished the lambda by the time it returns.
  s.server->Run([&](server::Store& store) {
    stored = server::MatchStore(store.db()).ResultsOf(static_cast<int64_t>(me));
  });
  ASSERT_EQ(stored.size(), 1u);
  seed = static_cast<uint64_t>(stored[0].seed);
  // The replay matches only if its inputs equal the server's: the same seed, the default team size
  // for map 3, and the account id in decimal as the player's name, since names are compared below.
  auto play = server::sim::Play(seed, humans);
  ASSERT_FALSE(play.eliminations.empty());
  ASSERT_EQ(deaths.got.size(), play.eliminations.size());
  for (size_t i = 0; i < deaths.got.size(); ++i) {
    EXPECT_EQ(deaths.got[i].life, play.eliminations[i].time) << i;
    EXPECT_EQ(deaths.got[i].selfName, play.players[play.eliminations[i].victim].name) << i;
  }
  const auto& line = play.lines[0];
  // A new player has nothing to lose, so a loss is stored as 0: -13 becomes 0, while 28 stays 28.
  // For the same reason the change equals the new total in the checks below.
  int32_t change = std::max(server::sim::CupChange(line), 0);  // from 0 trophies
  EXPECT_EQ(stored[0].roomId, static_cast<int64_t>(room.uiRoomId));
  EXPECT_EQ(stored[0].cupChange, change);
  EXPECT_EQ(stored[0].expGain, server::sim::ExpGain(line));
  EXPECT_EQ(stored[0].won, line.team == play.winner ? 1 : 0);
  EXPECT_EQ(c.runtime.playerManager.GetCupNum(), static_cast<uint32_t>(change));

  const auto& own = c.host.player.ownSummary;
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->resultFlag, line.resultFlag);
  EXPECT_EQ(own->cupChange, change);
  EXPECT_EQ(own->scupNum, change);
  EXPECT_EQ(own->exp, server::sim::ExpGain(line));
  ASSERT_EQ(c.host.player.rankList.size(), 6u);
  bool mineFirstHalf = false;
  // The six entries are two teams of three. The player's own team must come first, but the place
  // within it is left open.
  for (size_t i = 0; i < 3; ++i) mineFirstHalf |= c.host.player.rankList[i].uiOwnerId == me;
  EXPECT_TRUE(mineFirstHalf);
  EXPECT_EQ(c.host.gameMgr.remainSecs, play.RemainSecs());
  EXPECT_EQ(c.host.gameMgr.mode, "VersusMode");
  // The client logic never saw the host's message.
  for (const std::string& l : c.host.log.Lines())
    EXPECT_EQ(l.find("10900"), std::string::npos) << l;

  // Leaving an open room costs the penalty, answered with G2CAckClientEliminate.
  Inbox<G2CAckClientEliminate> penalties(c, MsgEnum::GAME_ACK_CLIENT_ELIMINATE);
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
                     C2LRequestHandleRoom{.byHandleType = RoomAction_Queue, .uiMapId = 3});
  EXPECT_EQ(acks.Next().uiResult, RoomResult_Success);
  // Waits for the second room's notice, so the room is open when the leave is sent. No enter
  // request follows, so no match is played in it.
  rooms.Next();
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
                     C2LRequestHandleRoom{.byHandleType = RoomAction_Leave, .uiMapId = 3});
  // The penalty is 20 trophies or the whole balance if that is smaller: 28 gives -20 and leaves 8,
  // 8 gives -8, and 0 gives 0. The sum cast to unsigned below therefore can't be negative.
  int32_t expected = -std::min<int32_t>(change, 20);
  EXPECT_EQ(penalties.Next().cupChange, expected);
  EXPECT_EQ(acks.Next().uiResult, RoomResult_Success);
  ASSERT_TRUE(c.PollUntil([&] {
    return c.runtime.playerManager.GetCupNum() == static_cast<uint32_t>(change + expected);
  }));
}

// Plays one queued match for a client in the game; false when it was not summarised.
bool PlayOneMatch(TcpClientRuntime& c, HostInbound& host) {
  // A fresh inbox for each call makes Next return this match's notice and not one from an earlier
  // call.
  Inbox<L2CNotifyEnterRoom> rooms(c, MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM);
  // Taken before the queue request, since the summary total keeps growing over the client's life
  // and only the step to the next number marks this match.
  int before = host.summaries;
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
                     C2LRequestHandleRoom{.byHandleType = RoomAction_Queue, .uiMapId = 3});
  L2CNotifyEnterRoom room = rooms.Next();
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE,
                     EnterOf(c.runtime.playerManager.GetPlayerID(), room));
  return c.PollUntil([&] { return host.summaries == before + 1; });
}

// The day's experience: sent with its allowance, a match's experience past it not added, a new
// UTC day of the server's clock counting from 0 again.
TEST_F(GameEndToEnd, AMatchAddsExperienceUpToTheDaysAllowance) {
  constexpr int64_t kAllowance = server::rules::kDayExpAllowance;
  TcpClientRuntime c(s.game(), s.im());
  HostInbound host(c.host, c.runtime);
  c.inbound = &host;
  uint64_t me = c.GuestEnter("ann", kSecret);
  ASSERT_NE(me, 0u);
  EXPECT_EQ(c.runtime.playerManager.GetTodayMaxExp(), kAllowance);
  EXPECT_EQ(c.runtime.playerManager.GetTodayExp(), 0u);

  // 5 short of the allowance today: the match adds 5 whatever it earned.
  const int64_t today = server::rules::DayId(s.clock.NowMs() / 1000);
  // Loads the whole avatar and changes just the two day fields, so a save keeps everything else.
  // The account must already have an avatar, which is why the guest enters first.
  auto setToday = [&](int64_t expDay, int64_t dayId) {
    s.server->Run([&](server::Store& store) {
      auto a = store.LoadAvatar(static_cast<int64_t>(me));
      a->expDay = expDay;
      a->expDayId = dayId;
      store.SaveAvatar(*a);
    });
  };
  setToday(kAllowance - 5, today);
  ASSERT_TRUE(PlayOneMatch(c, host));
  std::vector<server::MatchResultRecord> stored;
  // Each call refreshes the shared `stored`, so call it after a match and before reading `stored`
  // by index. Results come oldest first: the second match is at index 1.
  auto results = [&] {
    s.server->Run([&](server::Store& store) {
      stored = server::MatchStore(store.db()).ResultsOf(static_cast<int64_t>(me));
    });
    return stored;
  };
  ASSERT_EQ(results().size(), 1u);
  EXPECT_EQ(stored[0].expGain, 5);
  EXPECT_EQ(c.host.player.ownSummary->exp, 5);
  EXPECT_EQ(c.runtime.playerManager.GetTodayExp(), kAllowance);  // "limit reached" is true now

  // At the allowance nothing more is added.
  ASSERT_TRUE(PlayOneMatch(c, host));
  ASSERT_EQ(results().size(), 2u);
  EXPECT_EQ(stored[1].expGain, 0);

  // A count of an earlier day is no count: the next day's match adds all it earned, and the
  // avatar data of an enter that day says so.
  setToday(kAllowance, today - 1);
  ASSERT_TRUE(PlayOneMatch(c, host));
  ASSERT_EQ(results().size(), 3u);
  // The seed differs from match to match, so the exact gain isn't known here, only that the full
  // allowance recorded for the day before did not block it.
  EXPECT_GT(stored[2].expGain, 0);
  // The count equals this match's gain alone; had yesterday's count been kept, it would be higher
  // by the allowance.
  EXPECT_EQ(c.runtime.playerManager.GetTodayExp(), static_cast<uint32_t>(stored[2].expGain));
  // One day in milliseconds. The clock starts at noon UTC, so this lands at noon on the next day
  // and the count just stored becomes an old one.
  s.clock.Advance(86'400'000);
  TcpClientRuntime again(s.game(), s.im());
  ASSERT_EQ(again.GuestEnter("ann", kSecret), me);
  EXPECT_EQ(again.runtime.playerManager.GetTodayExp(), 0u);
  EXPECT_EQ(again.runtime.playerManager.GetTodayMaxExp(), kAllowance);
}

// 200 is the first map id with no mode. The refusal must also leave the player free to queue
// again.
TEST_F(GameEndToEnd, AQueueForAMapOfNoModeIsRefusedAndOpensNoRoom) {
  TcpClientRuntime c(s.game(), s.im());
  ASSERT_NE(c.GuestEnter("ann", kSecret), 0u);
  Inbox<L2CAckHandleRoomResult> acks(c, MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT);
  Inbox<L2CNotifyEnterRoom> rooms(c, MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM);
  c.runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
                     C2LRequestHandleRoom{.byHandleType = RoomAction_Queue, .uiMapId = 200});
  auto refused = acks.Next();
  EXPECT_EQ(refused.uiResult, RoomResult_BadAction);
  EXPECT_EQ(refused.uiMapId, 200u);
  // No room was opened: a queue for a classic map is taken, not refused as seated.
  c.runtime.net.Send(
      MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM,
      C2LRequestHandleRoom{.byHandleType = RoomAction_Queue, .uiMapId = kClassicMapId});
  EXPECT_EQ(acks.Next().uiResult, RoomResult_Success);
  // Room numbers start at 1 on a fresh server, so getting 1 here shows that the refused request
  // did not use up a number.
  EXPECT_EQ(rooms.Next().uiRoomId, 1u);
}

}  // namespace
}  // namespace orbit::testing
