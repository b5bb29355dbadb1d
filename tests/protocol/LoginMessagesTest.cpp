#include <gtest/gtest.h>

#include "GoldenBytes.hpp"
#include "TestRuntime.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit {
namespace {

using testing::EncodeToBytes;
using testing::Golden;
using testing::Hex;
using testing::MakeGolden;
using testing::ToHex;

// One ranking row and its 38 bytes.
stRankAvatarInfo RankRow() {
  // Fields not named here keep their defaults and appear as zeros in kRankRowHex. The others can
  // be traced: 1550 is 0x060e, written 0e 06 00 00, and -3 is fd ff ff ff.
  return stRankAvatarInfo{
      .uiPlayerId = 9, .szName = "ab", .uiParam = 1550, .nTowerWeekNum = -3, .uiRank = 1};
}
constexpr const char* kRankRowHex =
    "09 00 00 00 00 00 00 00  02 00 61 62  00 00  00  00  00 00 00 00  00 00 00 00"
    "00 00 00 00  0e 06 00 00  fd ff ff ff  01 00";

// The result comes first in 2 bytes, then the account identifier with its lowest byte first, the
// strings "u", "" and "s" with u16 lengths, and the time. The distinct bytes in the identifier and
// the time expose a wrong byte order.
constexpr const char* kLoginResultHex =
    "ff ff  08 07 06 05 04 03 02 01  01 00 75  00 00  01 00 73  0d 0c 0b 0a";

// Taking the parameter as the type of the field itself lets one caller pass -1 and the other
// 0xFFFF. The designated initializers compile only if T declares these fields in this order.
template <class T>
T LoginResult(decltype(T::uiResult) result) {
  return T{.uiResult = result,
           .uiAccountId = 0x0102030405060708,
           .szUser = "u",
           .szPassword = "",
           .szSign = "s",
           .uiTime = 0x0A0B0C0D};
}

std::vector<Golden> LoginGoldens() {
  // A u16 count of 1 precedes the row, and c8 is the self rank 200. The explicit std::string is
  // needed because two character pointers cannot be joined with +.
  std::string rankFirst = std::string("01 00 ") + kRankRowHex + " 01 00 00 00  c8 00 00 00";
  std::string rankLast = std::string("01 00 00 00  c8 00 00 00  01 00 ") + kRankRowHex;
  return {
      // The same all-ones bytes: signed in one login answer, unsigned in the other.
      MakeGolden("L2CGuestLoginResult", LoginResult<L2CGuestLoginResult>(-1), kLoginResultHex),
      MakeGolden("L2CQvSdkLoginResult", LoginResult<L2CQvSdkLoginResult>(0xFFFF), kLoginResultHex),
      // The same three values, the array last in one and first in the other.
      MakeGolden("L2CAckRankListResult",
                 L2CAckRankListResult{.uiRankType = 1, .uiSelfRank = 200, .sRankList = {RankRow()}},
                 rankLast),
      MakeGolden("G2CAckAllRankList",
                 G2CAckAllRankList{.sRankList = {RankRow()}, .uiRankType = 1, .uiSelfRank = 200},
                 rankFirst),
      MakeGolden("C2LRequestHandleShop",
                 C2LRequestHandleShop{.shopType = 1, .shopId = 2, .itemId = 1001, .buyTimes = 1},
                 "01 02 e9 03 01 00"),
      // Bought: result 0 after the four echoed request widths.
      MakeGolden(
          "L2CAckHandleShopResult",
          L2CAckHandleShopResult{.temp1 = 1, .temp2 = 2, .temp3 = 1001, .temp4 = 1, .result = 0},
          "01 02 e9 03 01 00  00"),
      // Equipped: result 1050 is a u16 after two u16 fillers.
      MakeGolden("L2CAckMoveItemResult", L2CAckMoveItemResult{.result = 1050},
                 "00 00  00 00  1a 04"),
      MakeGolden("C2LRequestEquipStrengthen", C2LRequestEquipStrengthen{.type = 2, .index = 1003},
                 "02  eb 03"),
      MakeGolden("C2LNotifyGuideOver", C2LNotifyGuideOver{}, ""),
      MakeGolden("NullStruct", NullStruct{}, "00 00"),
      MakeGolden("L2CSendItemInfo empty", L2CSendItemInfo{}, "00 00"),
      MakeGolden("L2CSendItemInfo",
                 L2CSendItemInfo{.sItemInfoVec = {stItemInfo{.m_uiItemId = 0, .m_uiCount = 2}}},
                 "01 00  00 00 00 00  02 00 00 00  00 00  00 00"),
      MakeGolden("L2CNotifyEnterRoom",
                 L2CNotifyEnterRoom{.uiRoomId = 5,
                                    .szIP = "h",
                                    .uiPort = 8080,
                                    .byHandleType = 3,
                                    .uiTime = 1,
                                    .szSign = ""},
                 "05 00 00 00 00 00 00 00  01 00 68  90 1f  03  01 00 00 00  00 00"),
  };
}

TEST(LoginMessages, GoldenBodies) {
  testing::ExpectGoldens(LoginGoldens());
}

TEST(LoginMessages, RankingAnswersCarryingTheSameDataDifferOnTheWire) {
  // Both bodies come to 48 bytes: 4 for the rank type, 4 for the self rank, 2 for the count and 38
  // for the row. Equal size with different content shows that length alone cannot tell the two
  // layouts apart.
  auto login = EncodeToBytes(
      L2CAckRankListResult{.uiRankType = 1, .uiSelfRank = 2, .sRankList = {RankRow()}});
  auto game =
      EncodeToBytes(G2CAckAllRankList{.sRankList = {RankRow()}, .uiRankType = 1, .uiSelfRank = 2});
  EXPECT_EQ(login.size(), game.size());
  EXPECT_NE(ToHex(login), ToHex(game));
}

TEST(LoginMessages, GuideOverIsEmptyWhereTheHeartbeatCarriesItsToken) {
  // A struct without fields encodes to no bytes at all, while NullStruct still writes a 2-byte
  // value.
  EXPECT_TRUE(EncodeToBytes(C2LNotifyGuideOver{}).empty());
  EXPECT_EQ(EncodeToBytes(NullStruct{}).size(), 2u);
}

// The nested avatar has no presence flag or shortcut: its 105 default bytes are written, and the
// two fields after it bring the total to 110. The defaults must all be zero for this to hold.
TEST(LoginMessages, AnAvatarLeftOutIsWrittenAsItsDefaultsInFull) {
  // stAvatarInfo takes 105 bytes with an empty name, then uiServerTime and uiTimeZone.
  EXPECT_EQ(ToHex(EncodeToBytes(L2CSendAvatarInfo{})), ToHex(std::vector<uint8_t>(110, 0)));
}

// Stores the length of each list, which is enough to see whether items from an earlier message
// remain.
struct ItemCapture {
  void OnItems(const L2CSendItemInfo& msg) { counts.push_back(msg.sItemInfoVec.size()); }
  std::vector<size_t> counts;
};

TEST(LoginMessages, AnInventoryOfZeroItemsArrivesEmptyAfterAFullOne) {
  testing::TestRuntime t;
  ItemCapture capture;
  Subscription capturing = t.runtime.dispatcher.On<&ItemCapture::OnItems>(
      MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO, &capture);
  t.Deliver(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO,
            L2CSendItemInfo{.sItemInfoVec = {stItemInfo{.m_uiItemId = 1}, stItemInfo{}}});
  t.DeliverBytes(ToWire(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO), Hex("00 00"));
  EXPECT_EQ(capture.counts, (std::vector<size_t>{2, 0}));
}

}  // namespace
}  // namespace orbit
