/*
 * Pins the exact bytes and the JSON text of several shared records. The Make functions fill
 * records with values whose bytes are easy to tell apart, Goldens pairs them with their expected
 * hex, and one test checks all the pairs. The JSON tests reuse two of the same records and then
 * look closely at floats, which need special care because JSON cannot express all of them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GoldenBytes.hpp"
#include "TestRuntime.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/RecordJson.hpp"

namespace orbit {
namespace {

using testing::EncodeToBytes;
using testing::Golden;
using testing::Hex;
using testing::MakeGolden;
using testing::ToHex;

// Every byte is ff, so a 64-bit field stands out among zeros, and the number is too large for a
// double to hold exactly.
constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();

NullStruct MakeNull() {
  return NullStruct{.uiToken = 0x0102};
}
// 30001 is 0x7531 and appears as 31 75 00 00, and 599 is 0x0257 and appears as 57 02. The level
// 255 fits in one byte, so the 00 after its ff shows that the field takes two.
stItemInfo MakeItem() {
  return stItemInfo{.m_uiItemId = 30001, .m_uiCount = 1, .m_nGrid = 599, .m_uiLevel = 255};
}
// The id has eight different bytes, which makes any change of byte order visible. 1550 is 0x060e
// and becomes 0e 06 00 00, and -3 becomes fd ff ff ff in two's complement.
stRankAvatarInfo MakeRankRow() {
  return stRankAvatarInfo{.uiPlayerId = 0x1122334455667788,
                          .szName = "ab",
                          .uiLevel = 7,
                          .uiSex = 1,
                          .uiVIPLevel = 2,
                          .uiWeaponId = 3,
                          .uiClothesId = 4,
                          .uiHeadId = 5,
                          .uiParam = 1550,
                          .nTowerWeekNum = -3,
                          .uiRank = 1};
}
// Fields not set here stay zero. The port is the last field of the first nested record, so its ff
// ff marks where the second one must begin, with no padding or length between them. 1.0f has the
// bits 0x3f800000 and is written as 00 00 80 3f.
stPersion MakePersion() {
  stPersion p;
  p.ubase.uiPlayerId = 1;
  p.ubase.szName = "\xe6\x98\x9f";  // one CJK character, three bytes
  p.ubase.uiRank = 6;
  p.ubase.fLongitude = 1.0f;
  p.ubase.uiPort = 0xFFFF;
  p.relation.uiPlayerId = 2;
  p.relation.uiPersionType = 6;
  return p;
}
// The large ids and the -1 sit between runs of zeros, so a missing or misplaced field shifts the
// ff bytes and shows. The last field has four different bytes and marks the end of the body.
stAvatarInfo MakeAvatar() {
  stAvatarInfo a;
  a.uiPlayerId = kMax64;
  a.szPlayerName = "x";
  a.uiPlayerLevel = 7;
  a.nCupWeekNum = -1;
  a.uiCupNum = 80;
  a.uiRoomId = kMax64;
  a.uiRoomIPPort = kMax64;
  a.uiOnlineIPPort = kMax64;
  a.uiStatTime = 0xA1B2C3D4;
  return a;
}

// The list is built on the first call and kept for the rest of the run. Neighbouring string pieces
// are joined without a space, so the hex reader must accept byte pairs that run together, such as
// "00" followed directly by "05".
const std::vector<Golden>& Goldens() {
  static const std::vector<Golden> goldens = {
      MakeGolden("NullStruct", MakeNull(), "02 01"),
      MakeGolden("stItemInfo", MakeItem(), "31 75 00 00  01 00 00 00  57 02  ff 00"),
      MakeGolden("stRankAvatarInfo", MakeRankRow(),
                 "88 77 66 55 44 33 22 11  02 00 61 62  07 00  01  02  03 00 00 00  04 00 00 00"
                 "05 00 00 00  0e 06 00 00  fd ff ff ff  01 00"),
      MakeGolden("stPersion", MakePersion(),
                 // stBasePersion
                 "01 00 00 00 00 00 00 00  03 00 e6 98 9f  06 00  00 00  00 00 00 00  00 00 00 00"
                 "00 00 80 3f  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                 "00 00 00 00  00 00 00 00  ff ff"
                 // stRelationPersion, straight after it
                 "02 00 00 00 00 00 00 00  00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                 "00 00 00 00  00 00 00 00  00  00  00  06"),
      MakeGolden(
          "stAvatarInfo", MakeAvatar(),
          "ff ff ff ff ff ff ff ff  01 00 78  07 00  00  00  00 00 00 00"  // id..logout
          "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"  // exp, expDay, expDayMax, gold
          "00 00 00 00  00 00 00 00  00 00 00 00  50 00 00 00"  // pay, diamond, gameDiamond, cup
          "ff ff ff ff  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"  // week..head
          "00  00  00  ff ff ff ff ff ff ff ff  ff ff ff ff ff ff ff ff"     // win..roomIPPort
          "00 00 00 00  ff ff ff ff ff ff ff ff  d4 c3 b2 a1"),
  };
  return goldens;
}

// Hand-computed bodies: little-endian integers, texts as u16 length + UTF-8 bytes.
TEST(CommonRecords, GoldenBodies) {
  testing::ExpectGoldens(Goldens());
}

TEST(CommonRecords, BytesAfterTheLastFieldAreIgnored) {
  // The record takes 4 + 4 + 2 + 2 = 12 bytes, and aa bb come after them. Decode must succeed and
  // leave the values unaffected by the extra bytes.
  std::vector<uint8_t> body = Hex("31 75 00 00  01 00 00 00  57 02  ff 00  aa bb");
  stItemInfo item;
  ASSERT_TRUE(Decode(body, item));
  EXPECT_EQ(item, MakeItem());
}

TEST(CommonRecords, JsonNamesFieldsInWireOrderWithU64AsText) {
  // Comparing the whole string fixes the field order and the absence of spaces as well as the
  // values.
  EXPECT_EQ(ToJson(MakeItem()),
            R"({"m_uiItemId":30001,"m_uiCount":1,"m_nGrid":599,"m_uiLevel":255})");
  std::string avatar = ToJson(MakeAvatar());
  // 64-bit numbers are quoted because many JSON readers keep numbers as doubles, which are exact
  // only up to 2^53. The signed 32-bit field on the next line stays a bare number.
  EXPECT_NE(avatar.find(R"("uiPlayerId":"18446744073709551615")"), std::string::npos);
  EXPECT_NE(avatar.find(R"("nCupWeekNum":-1)"), std::string::npos);
}

// JSON has no literal for them: floats that are not numbers are written as strings.
TEST(CommonRecords, JsonStaysValidForFloatsThatAreNotNumbers) {
  stLgoinPersion entry;
  entry.fLongitude = std::numeric_limits<float>::quiet_NaN();
  entry.fLatitude = -std::numeric_limits<float>::infinity();
  std::string json = ToJson(entry);
  EXPECT_NE(json.find(R"("fLongitude":"nan","fLatitude":"-inf")"), std::string::npos) << json;
  entry.fLatitude = 1.5f;
  // An ordinary value goes back to being a bare number. The closing brace in the search text shows
  // that nothing follows 1.5.
  EXPECT_NE(ToJson(entry).find(R"("fLatitude":1.5})"), std::string::npos);
}

// Floats print as the shortest text that reads back to the same float, not as the double they
// widen to (0.1f is 0.100000001490116...).
TEST(CommonRecords, JsonFloatsAreTheirShortestText) {
  stLgoinPersion entry;
  // Besides everyday fractions, these cover 2^24, which must print without exponent or fraction,
  // the largest finite float, and the smallest positive one, for which a single digit is enough to
  // read back the same value.
  for (auto [value, text] :
       {std::pair{0.1f, "0.1"}, std::pair{-2.75f, "-2.75"}, std::pair{16777216.0f, "16777216"},
        std::pair{3.4028235e38f, "3.4028235e+38"}, std::pair{1e-45f, "1e-45"}}) {
    entry.fLatitude = value;
    std::string json = ToJson(entry);
    // The brace after the number is needed: without it, a search for 0.1 would also accept
    // 0.100000001.
    EXPECT_NE(json.find(std::string(R"("fLatitude":)") + text + "}"), std::string::npos) << json;
  }
}

}  // namespace
}  // namespace orbit
