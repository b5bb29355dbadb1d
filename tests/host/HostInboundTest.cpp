/*
 * Sends one message per table row through a HostInbound and checks where it lands. Trail sits on
 * both sides: it is the sink for messages passed on, and it owns the handler registered for the
 * enter-room message. Both append to one list, so a single comparison checks delivery and order.
 * The summary count, the host's fields and its log cover what the sink doesn't see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/host/HostInbound.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit {
namespace {

using testing::EncodeToBytes;

// What reached the runtime's side, and what the host's handler read, in order.
struct Trail final : InboundSink {
  void OnInbound(Channel, uint16_t id, std::span<const uint8_t>) override {
    steps.push_back("runtime " + std::to_string(id));
  }
  // The number comes from the decoded record, so "host room 9" also shows that the body was read
  // correctly.
  void Room(const L2CNotifyEnterRoom& room) {
    steps.push_back("host room " + std::to_string(room.uiRoomId));
  }
  std::vector<std::string> steps;
};

TEST(HostInbound, EachIdentifierGoesWhereItsTableRowSays) {
  const std::vector<uint8_t> summary = EncodeToBytes(G2HMatchSummary{.ownRank = 3, .mode = "solo"});
  const std::vector<uint8_t> room = EncodeToBytes(L2CNotifyEnterRoom{.uiRoomId = 9});
  const uint16_t roomId = ToWire(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM);
  struct Case {
    const char* what;
    Channel channel;
    uint16_t id;
    std::vector<uint8_t> body;
    std::vector<std::string> steps;
    int summaries;
    // Null when the case expects nothing particular of the log.
    const char* logged;
  };
  // The first and third rows differ only in channel, so the identifier alone doesn't decide the
  // route.
  const Case cases[] = {
      {"a host extension is the host's alone",
       Channel::Game,
       kHostMatchSummaryId,
       summary,
       {},
       1,
       nullptr},
      {"a host extension that does not decode is logged and dropped",
       Channel::Game,
       kHostMatchSummaryId,
       std::vector<uint8_t>(summary.begin(), summary.begin() + 3),
       {},
       0,
       "Dropped host msg 10900 (G2HMatchSummary): body too short for its fields"},
      {"on another channel than its row's, it is the runtime's",
       Channel::IM,
       kHostMatchSummaryId,
       summary,
       {"runtime 10900"},
       0,
       nullptr},
      {"a message the host watches reaches the runtime first",
       Channel::Game,
       roomId,
       room,
       {"runtime " + std::to_string(roomId), "host room 9"},
       0,
       nullptr},
      {"one without a row is the runtime's", Channel::Game, 1003, {}, {"runtime 1003"}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so counts, steps and log lines can't carry over.
    HeadlessHost host;
    Trail trail;
    HostInbound inbound(host, trail);
    inbound.On<&Trail::Room>(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM, trail);
    inbound.OnInbound(c.channel, c.id, c.body);
    EXPECT_EQ(trail.steps, c.steps);
    EXPECT_EQ(inbound.summaries, c.summaries);
    // These are the values encoded into the summary above, so a miscounted or half-decoded body
    // shows here.
    if (c.summaries == 1) {
      EXPECT_EQ(host.player.ownRank, 3);
      EXPECT_EQ(host.gameMgr.mode, "solo");
    }
    bool logged = false;
    for (const std::string& line : host.log.Lines())
      logged = logged || (c.logged && line == c.logged);
    EXPECT_EQ(logged, c.logged != nullptr) << (c.logged ? c.logged : "");
  }
}

}  // namespace
}  // namespace orbit
