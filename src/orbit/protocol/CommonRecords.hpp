#pragma once

// Records shared by the messages of several servers, fields in wire order.

#include <cstdint>
#include <string>

#include "orbit/reflect/FieldList.hpp"

namespace orbit {

// Body of content-free messages (the heartbeat).
struct NullStruct {
  // Even the heartbeat has a body: 1001 and 1002 both carry this u16.
  uint16_t uiToken = 0;
};
ORBIT_FIELDS(NullStruct, uiToken)

struct stAvatarInfo {
  uint64_t uiPlayerId = 0;
  std::string szPlayerName{};
  uint16_t uiPlayerLevel = 0;
  uint8_t uiVIPLevel = 0;
  uint8_t uiPlayerSex = 0;
  uint32_t uiLastLogoutTime = 0;
  uint32_t uiExp = 0;
  uint32_t uiExpDay = 0;
  uint32_t uiExpDayMax = 0;
  uint32_t uiGoldCoin = 0;
  uint32_t uiPayCount = 0;
  uint32_t uiDiamond = 0;
  uint32_t uiGameDiamond = 0;
  uint32_t uiCupNum = 0;
  // Signed, unlike the other counters here, so keep the sign when copying it: -3 stored in a
  // uint32_t becomes 4294967293.
  int32_t nCupWeekNum = 0;
  uint32_t uiRank = 0;
  uint32_t uiWeaponId = 0;
  uint32_t uiClothesId = 0;
  uint32_t uiHeadId = 0;
  uint8_t uiLastWin = 0;
  uint8_t uiLastLost = 0;
  uint8_t uiCupProtect = 0;
  uint64_t uiRoomId = 0;  // "__uiRoomId" on the wire
  // One u64, whereas stBasePersion has uiIP and uiPort as separate u32 and u16 fields; the two
  // forms cannot be assigned to each other directly.
  uint64_t uiRoomIPPort = 0;
  uint32_t uiGuideCount = 0;
  uint64_t uiOnlineIPPort = 0;
  uint32_t uiStatTime = 0;
};
// C++ reserves names containing a double underscore, so the member cannot properly bear its wire
// name; ORBIT_WIRE_NAME pairs the two.
ORBIT_FIELDS(stAvatarInfo, uiPlayerId, szPlayerName, uiPlayerLevel, uiVIPLevel, uiPlayerSex,
             uiLastLogoutTime, uiExp, uiExpDay, uiExpDayMax, uiGoldCoin, uiPayCount, uiDiamond,
             uiGameDiamond, uiCupNum, nCupWeekNum, uiRank, uiWeaponId, uiClothesId, uiHeadId,
             uiLastWin, uiLastLost, uiCupProtect, ORBIT_WIRE_NAME(uiRoomId, "__uiRoomId"),
             uiRoomIPPort, uiGuideCount, uiOnlineIPPort, uiStatTime)

struct stItemInfo {
  uint32_t m_uiItemId = 0;
  uint32_t m_uiCount = 0;
  // A u16, although C2LRequestMoveItem carries its grid as u32: 65536 stored here would wrap to 0.
  uint16_t m_nGrid = 0;
  uint16_t m_uiLevel = 0;
};
ORBIT_FIELDS(stItemInfo, m_uiItemId, m_uiCount, m_nGrid, m_uiLevel)

struct stPosition {
  // Coordinates are unsigned, so convert before subtracting: 3 - 5 in uint32_t gives 4294967294,
  // not -2.
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
};
ORBIT_FIELDS(stPosition, x, y, z)

struct stBaseAvatarInfo {
  uint64_t uiPlayerId = 0;
  std::string szName{};
  uint16_t uiLevel = 0;
  // Sex comes before VIP level here and after it in stAvatarInfo. Both are u8, so mixing up the
  // orders still compiles and decodes, with the two values exchanged.
  uint8_t uiSex = 0;
  uint8_t uiVIPLevel = 0;
  uint32_t uiWeaponId = 0;
  uint32_t uiClothesId = 0;
  uint32_t uiHeadId = 0;
  uint32_t uiRank = 0;
  uint32_t uiCupNum = 0;
  uint32_t uiFaction = 0;
};
ORBIT_FIELDS(stBaseAvatarInfo, uiPlayerId, szName, uiLevel, uiSex, uiVIPLevel, uiWeaponId,
             uiClothesId, uiHeadId, uiRank, uiCupNum, uiFaction)

// After uiHP, attributes 1 to 14 of the attribute table in identifier order.
struct stAttribute {
  // With uiHP at position 0, a field's position equals its attribute identifier: uiForce is 1,
  // uiSpeed is 5, uiRecover is 14. All fifteen fields are u32, so the compiler cannot notice a
  // swapped pair; note that uiMaxTroops (12) precedes uiMinTroops (13).
  uint32_t uiHP = 0;
  uint32_t uiForce = 0;
  uint32_t uiCaptain = 0;
  uint32_t uiMorale = 0;
  uint32_t uiCaptainless = 0;
  uint32_t uiSpeed = 0;
  uint32_t uiProduce = 0;
  uint32_t uiOperateA = 0;
  uint32_t uiOperateB = 0;
  uint32_t uiOperateC = 0;
  uint32_t uiAssist = 0;
  uint32_t uiBeAssist = 0;
  uint32_t uiMaxTroops = 0;
  uint32_t uiMinTroops = 0;
  uint32_t uiRecover = 0;
};
ORBIT_FIELDS(stAttribute, uiHP, uiForce, uiCaptain, uiMorale, uiCaptainless, uiSpeed, uiProduce,
             uiOperateA, uiOperateB, uiOperateC, uiAssist, uiBeAssist, uiMaxTroops, uiMinTroops,
             uiRecover)

struct stCellEntity {
  uint64_t uiOwnerId = 0;
  uint32_t uiEntityId = 0;
  uint32_t uiCellNum = 0;
  uint32_t uiCellType = 0;
  uint32_t uiInvaderId = 0;
  uint32_t uiTargetId = 0;
  uint32_t uiCellScore = 0;
  uint32_t uiShield = 0;
  uint32_t uiShieldMax = 0;
  stPosition curPos{};
  stPosition destPos{};
};
ORBIT_FIELDS(stCellEntity, uiOwnerId, uiEntityId, uiCellNum, uiCellType, uiInvaderId, uiTargetId,
             uiCellScore, uiShield, uiShieldMax, curPos, destPos)

// One ranking row; note uiRank is a u16 and comes last.
struct stRankAvatarInfo {
  uint64_t uiPlayerId = 0;
  std::string szName{};
  uint16_t uiLevel = 0;
  uint8_t uiSex = 0;
  uint8_t uiVIPLevel = 0;
  uint32_t uiWeaponId = 0;
  uint32_t uiClothesId = 0;
  uint32_t uiHeadId = 0;
  uint32_t uiParam = 0;
  int32_t nTowerWeekNum = 0;
  // stAvatarInfo and stBaseAvatarInfo hold the rank as u32, so narrowing loses large ranks: 70000
  // would become 4464.
  uint16_t uiRank = 0;
};
ORBIT_FIELDS(stRankAvatarInfo, uiPlayerId, szName, uiLevel, uiSex, uiVIPLevel, uiWeaponId,
             uiClothesId, uiHeadId, uiParam, nTowerWeekNum, uiRank)

struct stLgoinPersion {
  uint64_t uiPlayerId = 0;
  std::string szName{};
  uint16_t uiRank = 0;
  uint16_t uiLevel = 0;
  uint32_t uiHeadId = 0;
  // The default pair (0, 0) is also a real point on the globe, so the values alone cannot tell an
  // unset position from that one.
  float fLongitude = 0.0f;
  float fLatitude = 0.0f;
};
ORBIT_FIELDS(stLgoinPersion, uiPlayerId, szName, uiRank, uiLevel, uiHeadId, fLongitude, fLatitude)

struct stBasePersion {
  uint64_t uiPlayerId = 0;
  std::string szName{};
  uint16_t uiRank = 0;
  uint16_t uiLevel = 0;
  uint32_t uiHeadId = 0;
  // This field sits between uiHeadId and the coordinates, so the record is not stLgoinPersion with
  // fields appended: the two agree up to uiHeadId and then diverge.
  uint32_t uiLogoutTime = 0;
  float fLongitude = 0.0f;
  float fLatitude = 0.0f;
  uint32_t uiFuns = 0;
  uint32_t uiConcerneds = 0;
  uint32_t uiVisitors = 0;
  uint32_t uiPraises = 0;
  uint32_t uiBlacks = 0;
  uint32_t uiIP = 0;
  uint16_t uiPort = 0;
};
ORBIT_FIELDS(stBasePersion, uiPlayerId, szName, uiRank, uiLevel, uiHeadId, uiLogoutTime, fLongitude,
             fLatitude, uiFuns, uiConcerneds, uiVisitors, uiPraises, uiBlacks, uiIP, uiPort)

struct stRelationPersion {
  uint64_t uiPlayerId = 0;
  std::string szRemark{};
  uint32_t uiActiveTime = 0;
  uint32_t uiIntimate = 0;
  uint32_t uiVisitCounts = 0;
  uint32_t uiPraiseCounts = 0;
  uint32_t uiMsgCounts = 0;
  // The names of these u8 fields differ from the u32 uiVisitCounts and uiPraiseCounts above by one
  // letter. Using the wrong one compiles, and a count of 256 stored here wraps to 0.
  uint8_t uiVisitCount = 0;
  uint8_t uiPraiseCount = 0;
  uint8_t uiChatCount = 0;
  uint8_t uiPersionType = 0;
};
ORBIT_FIELDS(stRelationPersion, uiPlayerId, szRemark, uiActiveTime, uiIntimate, uiVisitCounts,
             uiPraiseCounts, uiMsgCounts, uiVisitCount, uiPraiseCount, uiChatCount, uiPersionType)

struct stPersion {
  // The player identifier travels twice, in ubase and in relation, and nothing in the type keeps
  // the two equal, so code that fills the record sets both.
  stBasePersion ubase{};
  stRelationPersion relation{};
};
ORBIT_FIELDS(stPersion, ubase, relation)

struct stMessage {
  uint64_t uiMessageId = 0;
  uint64_t uiParentId = 0;
  uint64_t uiAncestorId = 0;
  uint64_t uiSenderId = 0;
  uint64_t uiReceiverId = 0;
  uint32_t uiExpireTime = 0;
  uint32_t uiDeliverTime = 0;
  uint8_t uiType = 0;
  uint8_t uiStatus = 0;
  uint8_t uiBroadCast = 0;
  // The codec's cap for a text applies: 65535 bytes, not characters, so text in a multi-byte
  // encoding reaches it with fewer characters.
  std::string szMsg{};
};
ORBIT_FIELDS(stMessage, uiMessageId, uiParentId, uiAncestorId, uiSenderId, uiReceiverId,
             uiExpireTime, uiDeliverTime, uiType, uiStatus, uiBroadCast, szMsg)

struct stChatRoom {
  uint32_t m_roomId = 0;
  std::string m_roomName{};
  uint32_t m_roomImage = 0;
  uint8_t m_roomType = 0;
  uint64_t m_ownerId = 0;
  uint32_t m_creatTime = 0;
  // The maximum comes before the current count, and both are u32, so a swapped order would go
  // unnoticed by the compiler.
  uint32_t m_maxMembers = 0;
  uint32_t m_curMembers = 0;
  uint32_t m_areaId = 0;
};
ORBIT_FIELDS(stChatRoom, m_roomId, m_roomName, m_roomImage, m_roomType, m_ownerId, m_creatTime,
             m_maxMembers, m_curMembers, m_areaId)

}  // namespace orbit
