/*
 * Builds messages from constants and loop indexes, with no clock or random source, so repeated
 * runs measure the same values. The two list builders size their vector first, then fill each
 * element in place from its index. Names in all three messages come from SampleName, whose seed
 * picks where the character cycle begins.
 */
#include "CodecSamples.hpp"

namespace orbit::bench {

namespace {

// A few common characters of player names, UTF-8.
constexpr const char* kHanzi[] = {"星", "辰", "指", "挥", "官", "银", "河", "战",
                                  "舰", "龙", "风", "云", "月", "光", "火", "雷"};

}  // namespace

std::string SampleName(size_t bytes, bool cjk, uint32_t seed) {
  std::string name;
  if (cjk) {
    // Adds whole characters while another 3 bytes fit, so a name cannot end inside a UTF-8
    // sequence. The step of 7 shares no factor with 16, so the table is used up before a character
    // repeats.
    for (uint32_t i = 0; name.size() + 3 <= bytes; ++i) name += kHanzi[(seed + i * 7) % 16];
  }
  // Fills the remainder with letters: SampleName(8, true, 0) has 6 bytes after two characters and
  // gains 'a' and 'f' here.
  for (uint32_t i = 0; name.size() < bytes; ++i) {
    name.push_back(static_cast<char>('a' + (seed + i * 5) % 26));
  }
  return name;
}

L2CSendAvatarInfo SampleAvatarInfo() {
  L2CSendAvatarInfo m;
  stAvatarInfo& a = m.AvatarInfo;
  a.uiPlayerId = 10000000000123456ull;
  a.szPlayerName = SampleName(12, true, 3);
  a.uiPlayerLevel = 37;
  a.uiVIPLevel = 2;
  a.uiPlayerSex = 1;
  a.uiLastLogoutTime = 1700000000;
  a.uiExp = 4210;
  a.uiExpDay = 830;
  a.uiExpDayMax = 3000;
  a.uiGoldCoin = 125400;
  a.uiPayCount = 3;
  a.uiDiamond = 2680;
  a.uiGameDiamond = 120;
  a.uiCupNum = 1480;
  a.nCupWeekNum = -35;
  a.uiRank = 44;
  a.uiWeaponId = 20003;
  a.uiClothesId = 10007;
  a.uiHeadId = 5;
  a.uiLastWin = 3;
  a.uiLastLost = 1;
  a.uiCupProtect = 0;
  a.uiRoomId = 90000000000000077ull;
  a.uiRoomIPPort = 1700000360;
  a.uiGuideCount = 12;
  a.uiOnlineIPPort = 0xC0A80001'1F90ull;
  a.uiStatTime = 1700000100;
  m.uiServerTime = 1700000400;
  m.uiTimeZone = 8;
  return m;
}

L2CAckRankListResult SampleRankList(size_t rows) {
  L2CAckRankListResult m;
  m.uiRankType = 1;
  m.uiSelfRank = 57;
  m.sRankList.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    auto n = static_cast<uint32_t>(i);
    stRankAvatarInfo& r = m.sRankList[i];
    r.uiPlayerId = 10000000000000000ull + n * 7919;
    // As 9 is a multiple of 3, the Chinese rows get 8, 11 or 14 bytes, each leaving room for two
    // letters at the end.
    r.szName = SampleName(8 + i % 9, i % 3 == 0, n);
    // Drops one level every four rows, reaching 36 at index 99; from index 244 the unsigned
    // subtraction would wrap.
    r.uiLevel = static_cast<uint16_t>(60 - i / 4);
    r.uiSex = static_cast<uint8_t>(i % 2);
    r.uiVIPLevel = static_cast<uint8_t>(i % 5);
    r.uiWeaponId = 20001 + n % 12;
    r.uiClothesId = 10001 + n % 9;
    r.uiHeadId = 1 + n % 20;
    r.uiParam = 3200 - n * 13;
    // Cast to signed before the subtraction, so the values run from -30 to 36 instead of wrapping.
    r.nTowerWeekNum = static_cast<int32_t>(n % 7) * 11 - 30;
    r.uiRank = static_cast<uint16_t>(i + 1);
  }
  return m;
}

R2CAckRelationPageResult SampleRelationPage(size_t persons) {
  R2CAckRelationPageResult m;
  m.uiPlayerId = 10000000000123456ull;
  m.uiMaxItem = 42;
  m.uiPersionType = 2;
  // Equals the size of relations up to 255 persons, the most a uint8_t holds.
  m.uiCount = static_cast<uint8_t>(persons);
  m.uiPage = 1;
  m.uiResult = 0;
  m.relations.resize(persons);
  for (size_t i = 0; i < persons; ++i) {
    auto n = static_cast<uint32_t>(i);
    stPersion& p = m.relations[i];
    p.ubase.uiPlayerId = 10000000000200000ull + n * 104729;
    p.ubase.szName = SampleName(8 + i % 9, i % 3 == 0, n + 11);
    p.ubase.uiRank = static_cast<uint16_t>(10 + i);
    p.ubase.uiLevel = static_cast<uint16_t>(20 + i);
    p.ubase.uiHeadId = 1 + n;
    p.ubase.uiLogoutTime = 1700000000 - n * 3600;
    p.ubase.fLongitude = 121.47f + static_cast<float>(i);
    p.ubase.fLatitude = 31.23f - static_cast<float>(i);
    p.ubase.uiFuns = 100 + n;
    p.ubase.uiConcerneds = 40 + n;
    p.ubase.uiVisitors = 900 + n;
    p.ubase.uiPraises = 300 + n;
    p.ubase.uiBlacks = n;
    p.ubase.uiIP = 0xC0A80001 + n;
    p.ubase.uiPort = static_cast<uint16_t>(8000 + i);
    p.relation.uiPlayerId = p.ubase.uiPlayerId;
    // Another length step and seed than szName's: the first eight remarks take 8, 13, 9, 14, 10,
    // 15, 11 and 16 bytes.
    p.relation.szRemark = SampleName(8 + (i * 5) % 9, i % 2 == 0, n + 29);
    p.relation.uiActiveTime = 1700000000 - n * 60;
    p.relation.uiIntimate = 50 * n;
    p.relation.uiVisitCounts = 12 + n;
    p.relation.uiPraiseCounts = 7 + n;
    p.relation.uiMsgCounts = 30 + n;
    p.relation.uiVisitCount = static_cast<uint8_t>(i % 3);
    p.relation.uiPraiseCount = static_cast<uint8_t>(i % 2);
    p.relation.uiChatCount = static_cast<uint8_t>(i % 4);
    p.relation.uiPersionType = 2;
  }
  return m;
}

}  // namespace orbit::bench
