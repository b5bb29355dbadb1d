#include <gtest/gtest.h>

#include "GoldenBytes.hpp"
#include "TestRuntime.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/RecordJson.hpp"

namespace orbit {
namespace {

using testing::Golden;
using testing::Hex;
using testing::MakeGolden;

// The eliminator's name and rank name are empty here, so both strings encode as a bare zero
// length. The second delivery test copies this record and changes just the name.
G2CAckClientDieInfo SelfElimination() {
  return G2CAckClientDieInfo{.life = 90,
                             .selfId = 3,
                             .selfName = "a",
                             .name = "",
                             .rankName = "",
                             .scupNum = 100,
                             .cupChange = -12,
                             .rankChange = -1};
}
// Little-endian, in field order: life 5a is 90, selfId takes 8 bytes, and a string is a u16 length
// followed by its characters. The last two values are signed: f4 ff ff ff is -12 and ff ff ff ff
// is -1.
constexpr const char* kSelfEliminationHex =
    "5a 00 00 00  03 00 00 00 00 00 00 00  01 00 61  00 00  00 00  64 00 00 00"
    "f4 ff ff ff  ff ff ff ff";

std::vector<Golden> GameGoldens() {
  return {
      // The account identifier takes 4 bytes here...
      MakeGolden("C2GEnterServerInfo",
                 C2GEnterServerInfo{.token = 1, .key = 2, .accountId = 0x11223344},
                 "01 00  02 00 00 00  44 33 22 11"),
      // ...and 8 here.
      MakeGolden("C2GRequestEnterSimpleScene",
                 C2GRequestEnterSimpleScene{.uiAccountId = 0x11223344,
                                            .uiRoomId = 7,
                                            .byHandleType = 1,
                                            .uiTime = 0x10,
                                            .szSign = "ab"},
                 "44 33 22 11 00 00 00 00  07 00 00 00 00 00 00 00  01  10 00 00 00  02 00 61 62"),
      MakeGolden("G2CAckClientEliminate", G2CAckClientEliminate{.cupChange = -5}, "fb ff ff ff"),
      MakeGolden("G2CAckClientDieInfo", SelfElimination(), kSelfEliminationHex),
      MakeGolden("G2CUpdateAvatarInfo", G2CUpdateAvatarInfo{.uiType = 3, .uiValue = 70000},
                 "03 00  70 11 01 00"),
      MakeGolden("G2CAckHandleSimpleSceneResult",
                 G2CAckHandleSimpleSceneResult{.uiBeginTime = 1, .uiResult = 2}, "01 00 00 00  02"),
  };
}

TEST(GameMessages, GoldenBodies) {
  testing::ExpectGoldens(GameGoldens());
}

// Both handlers append to the same cupChanges, so it keeps the order of arrival across the two
// message kinds.
struct MatchCapture {
  void OnEliminate(const G2CAckClientEliminate& msg) { cupChanges.push_back(msg.cupChange); }
  void OnDie(const G2CAckClientDieInfo& msg) {
    cupChanges.push_back(msg.cupChange);
    names.push_back(msg.name);
    // Overwritten by each message, so json describes the last one received.
    json = ToJson(msg);
  }
  std::vector<int32_t> cupChanges;
  std::vector<std::string> names;
  std::string json;
};

TEST(GameMessages, NegativeCupChangesArriveNegative) {
  testing::TestRuntime t;
  MatchCapture capture;
  Subscriptions capturing;
  capturing.Add(t.runtime.dispatcher.On<&MatchCapture::OnEliminate>(
      MsgEnum::GAME_ACK_CLIENT_ELIMINATE, &capture));
  capturing.Add(
      t.runtime.dispatcher.On<&MatchCapture::OnDie>(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, &capture));
  t.DeliverBytes(ToWire(MsgEnum::GAME_ACK_CLIENT_ELIMINATE), Hex("fb ff ff ff"));
  t.DeliverBytes(ToWire(MsgEnum::GAME_ACK_CLIENT_DIE_INFO), Hex(kSelfEliminationHex));
  EXPECT_EQ(capture.cupChanges, (std::vector<int32_t>{-5, -12}));
}

TEST(GameMessages, AnEmptyEliminatorNameArrivesEmptyAfterANamedOne) {
  testing::TestRuntime t;
  MatchCapture capture;
  Subscription capturing =
      t.runtime.dispatcher.On<&MatchCapture::OnDie>(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, &capture);
  G2CAckClientDieInfo byOther = SelfElimination();
  byOther.name = "killer";
  t.Deliver(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, byOther);
  t.DeliverBytes(ToWire(MsgEnum::GAME_ACK_CLIENT_DIE_INFO), Hex(kSelfEliminationHex));
  EXPECT_EQ(capture.names, (std::vector<std::string>{"killer", ""}));
  EXPECT_NE(capture.json.find(R"("name":"")"), std::string::npos) << capture.json;
}

}  // namespace
}  // namespace orbit
