#include <gtest/gtest.h>

#include "GoldenBytes.hpp"
#include "TestRuntime.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

using testing::EncodeToBytes;
using testing::Golden;
using testing::Hex;
using testing::MakeGolden;
using testing::ToHex;

// Player in 8 bytes, room in 4, a u16 count of 2, then the members at 8 bytes each. The add and
// remove requests share this text, so their layouts must stay identical.
constexpr const char* kMembersHex =
    "01 00 00 00 00 00 00 00  02 00 00 00  02 00  03 00 00 00 00 00 00 00"
    "ff ff ff ff ff ff ff ff";
// All 64 bits set, so a member cut to a narrower type would change the bytes.
constexpr uint64_t kMax64 = 0xFFFFFFFFFFFFFFFF;

// 11 is the total of 17, followed by one byte each for the type and the count and two for the page
// number. The closing zeros come from fields that EmptyPage leaves at their defaults.
constexpr const char* kEmptyPageHex =
    "01 00 00 00 00 00 00 00  11 00 00 00  02  08  03 00  00 00  00 00";
// uiCount is 8 although the page holds no relations: it is written as given and not derived from
// the list.
R2CAckRelationPageResult EmptyPage() {
  return R2CAckRelationPageResult{
      .uiPlayerId = 1, .uiMaxItem = 17, .uiPersionType = 2, .uiCount = 8, .uiPage = 3};
}

// The room is 4 bytes wide in the requests, while selfid in the answers takes 8. Floats are
// written as their IEEE 754 bits, lowest byte first: 1.0 is 00 00 80 3f and -2.0 is 00 00 00 c0.
std::vector<Golden> RelationGoldens() {
  return {
      // Member lists of bare u64 identifiers...
      MakeGolden("C2RRequestAddRoomMembers",
                 C2RRequestAddRoomMembers{.playerid = 1, .roomid = 2, .members = {3, kMax64}},
                 kMembersHex),
      MakeGolden("C2RRequestRemoveRoomMembers",
                 C2RRequestRemoveRoomMembers{.playerid = 1, .roomid = 2, .members = {3, kMax64}},
                 kMembersHex),
      MakeGolden("R2CAckAddRoomMembersResult",
                 R2CAckAddRoomMembersResult{.playerid = 1, .selfid = 2, .members = {3}},
                 "01 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00  00  01 00"
                 "03 00 00 00 00 00 00 00"),
      MakeGolden("R2CAckRemoveRoomMembersResult",
                 R2CAckRemoveRoomMembersResult{.playerid = 1, .selfid = 2, .members = {3}},
                 "01 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00  00  01 00"
                 "03 00 00 00 00 00 00 00"),
      // ...but whole stBasePersion records on entering.
      MakeGolden("R2CNotifyEntityEnterRoom",
                 R2CNotifyEntityEnterRoom{
                     .playerid = 1,
                     .selfid = 2,
                     .members = {stBasePersion{.uiPlayerId = 3, .szName = "b", .uiPort = 1}}},
                 "01 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00  00  01 00"
                 "03 00 00 00 00 00 00 00  01 00 62  00 00  00 00  00 00 00 00  00 00 00 00"
                 "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                 "00 00 00 00  00 00 00 00  00 00 00 00  01 00"),
      MakeGolden("R2CAckRelationPageResult empty", EmptyPage(), kEmptyPageHex),
      MakeGolden(
          "C2RRequestRelationPage",
          C2RRequestRelationPage{.uiPlayerId = 1, .uiPersionType = 4, .uiCount = 8, .uiPage = 2},
          "01 00 00 00 00 00 00 00  04  08  02 00"),
      MakeGolden("C2RRequestNeighbour",
                 C2RRequestNeighbour{.uiRadius = 10,
                                     .uiNeighbourType = 1,
                                     .uiCount = 6,
                                     .fLongitude = 1.0f,
                                     .fLatitude = -2.0f},
                 "0a 00  01  06  00 00 80 3f  00 00 00 c0"),
  };
}

TEST(RelationMessages, GoldenBodies) {
  testing::ExpectGoldens(RelationGoldens());
}

// The two lists grow together, so the same index in both describes one message.
struct PageCapture {
  void OnPage(const R2CAckRelationPageResult& msg) {
    sizes.push_back(msg.relations.size());
    maxItems.push_back(msg.uiMaxItem);
  }
  std::vector<size_t> sizes;
  std::vector<uint32_t> maxItems;
};

TEST(RelationMessages, AnEmptyPageArrivesEmptyAndStillCarriesItsTotal) {
  testing::TestRuntime t;
  PageCapture capture;
  Subscription capturing = t.runtime.dispatcher.On<&PageCapture::OnPage>(
      MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, &capture);
  R2CAckRelationPageResult full = EmptyPage();
  full.uiMaxItem = 2;
  full.relations.resize(2);
  t.Deliver(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, full, Channel::IM);
  t.DeliverBytes(ToWire(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT), Hex(kEmptyPageHex));
  EXPECT_EQ(capture.sizes, (std::vector<size_t>{2, 0}));
  EXPECT_EQ(capture.maxItems, (std::vector<uint32_t>{2, 17}));
}

TEST(RelationMessages, ASeekByTypedIdWritesTheBytesOfTheSameIdFromADecodedRecord) {
  // The value is above the signed 64-bit maximum of 9223372036854775807 and needs more digits than
  // a double can hold, so a detour through either type would alter these bytes.
  constexpr const char* kIdHex = "d2 0a 1f eb 8c a9 54 ab";  // 12345678901234567890
  R2CAckSeekByIDResult found;
  std::vector<uint8_t> answer = EncodeToBytes(
      R2CAckSeekByIDResult{.basepersion = stBasePersion{.uiPlayerId = 12345678901234567890u}});
  // Encoding and decoding first makes the identifier come out of a received record, as it would
  // from a real answer, and not straight from the literal.
  ASSERT_TRUE(Decode(answer, found));

  uint64_t typed = 0;
  ASSERT_TRUE(ParseU64("12345678901234567890", typed));

  testing::TestRuntime t;
  // The first request carries the parsed text and the second the decoded field; both must leave as
  // the same 8 bytes.
  t.runtime.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID, C2RRequestSeekByID{typed});
  t.runtime.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID,
                       C2RRequestSeekByID{found.basepersion.uiPlayerId});
  const std::vector<Frame>& sent = t.host.transport.Sent();
  // Checks the number of frames before the loop, which would otherwise pass without comparing
  // anything if nothing had been sent.
  ASSERT_EQ(sent.size(), 2u);
  for (const Frame& frame : sent) {
    EXPECT_EQ(frame.channel, Channel::IM);
    // Passing the expected text through Hex and ToHex gives both sides the same formatting, so
    // spacing in the literal does not matter.
    EXPECT_EQ(ToHex(frame.body), ToHex(Hex(kIdHex)));
  }
}

}  // namespace
}  // namespace orbit
