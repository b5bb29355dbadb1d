/*
 * Gives the login server's message bodies as plain structs, each with the field list its codec
 * works from; MessageList.hpp binds them to identifiers. Most form request and answer pairs, C2L
 * from the client and L2C back to it, while notifications have no request. Some answers carry what
 * a later request needs: both login results hold the account, time and sign that C2LRequestEnter
 * takes, and L2CNotifyEnterRoom holds the room, handle type, time and sign found in
 * C2GRequestEnterSimpleScene. Bodies do not name their own type, so the identifier must select the
 * struct before decoding.
 */
#pragma once

// Messages exchanged with the login server (which also serves the lobby), fields in wire order.
// Field-name prefixes are habits, not wire types: the member type is the wire type.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

// Account, login and entering the game.

struct C2LAccountCreate {
  std::string szName;
  std::string szPassword;
};
ORBIT_FIELDS(C2LAccountCreate, szName, szPassword)

struct L2CAccountCreateResult {
  uint16_t uiResult = 0;
  std::string szName;
  std::string szPassword;
};
ORBIT_FIELDS(L2CAccountCreateResult, uiResult, szName, szPassword)

struct C2LGuestLogin {
  std::string szName;
  std::string szPassword;
  uint32_t uiServerId = 0;
};
ORBIT_FIELDS(C2LGuestLogin, szName, szPassword, uiServerId)

// uiResult is signed here, unsigned in L2CQvSdkLoginResult.
struct L2CGuestLoginResult {
  int16_t uiResult = 0;
  uint64_t uiAccountId = 0;
  std::string szUser;
  std::string szPassword;
  std::string szSign;
  uint32_t uiTime = 0;
};
ORBIT_FIELDS(L2CGuestLoginResult, uiResult, uiAccountId, szUser, szPassword, szSign, uiTime)

struct C2LQvSdkLogin {
  std::string token;
  std::string openid;
  uint32_t uiServerId = 0;
};
ORBIT_FIELDS(C2LQvSdkLogin, token, openid, uiServerId)

struct L2CQvSdkLoginResult {
  // The other fields match L2CGuestLoginResult, but a result of -1 there has the bits of 65535
  // here, so a shared check for negative results would miss it.
  uint16_t uiResult = 0;
  uint64_t uiAccountId = 0;
  std::string szUser;
  std::string szPassword;
  std::string szSign;
  uint32_t uiTime = 0;
};
ORBIT_FIELDS(L2CQvSdkLoginResult, uiResult, uiAccountId, szUser, szPassword, szSign, uiTime)

struct C2LRequestEnter {
  uint64_t uiAccountId = 0;
  // Time comes before sign here, while both login results put the sign first; copy the values by
  // name, not by position.
  uint32_t uiTime = 0;
  std::string szSign;
};
ORBIT_FIELDS(C2LRequestEnter, uiAccountId, uiTime, szSign)

struct L2CAckEnterResult {
  uint16_t uiResult = 0;
};
ORBIT_FIELDS(L2CAckEnterResult, uiResult)

// Avatar, name, head icon and attributes.

struct L2CSendAvatarInfo {
  stAvatarInfo AvatarInfo{};
  uint32_t uiServerTime = 0;
  // Unsigned, so a negative offset cannot be held as such: -5 would be stored as 251.
  uint8_t uiTimeZone = 0;
};
ORBIT_FIELDS(L2CSendAvatarInfo, AvatarInfo, uiServerTime, uiTimeZone)

struct L2CUpdateAvatarInfo {
  // One selector and one u32 value per message, so a text or a full u64 of stAvatarInfo does not
  // fit. The layout equals G2CUpdateAvatarInfo, which is a separate type with its own identifier.
  uint16_t uiType = 0;
  uint32_t uiValue = 0;
};
ORBIT_FIELDS(L2CUpdateAvatarInfo, uiType, uiValue)

struct C2LRequestSetName {
  std::string szUserName;
};
ORBIT_FIELDS(C2LRequestSetName, szUserName)

struct L2CAckSetNameResult {
  uint16_t uiResult = 0;
  std::string szUserName;
};
ORBIT_FIELDS(L2CAckSetNameResult, uiResult, szUserName)

struct C2LReqeustHandleHead {
  uint32_t uiHeadID = 0;
};
// MessageList.hpp uses this exact spelling, so renaming the struct means changing both places, and
// FindDefinition looks definitions up by name.
ORBIT_FIELDS(C2LReqeustHandleHead, uiHeadID)

struct L2CAckHeadResult {
  uint8_t uiResult = 0;
};
ORBIT_FIELDS(L2CAckHeadResult, uiResult)

struct L2CSendClientAttrInfo {
  stAttribute attr;
};
ORBIT_FIELDS(L2CSendClientAttrInfo, attr)

// Match queue.

struct C2LRequestHandleRoom {
  uint8_t byHandleType = 0;
  uint32_t uiMapId = 0;
};
ORBIT_FIELDS(C2LRequestHandleRoom, byHandleType, uiMapId)

struct L2CAckHandleRoomResult {
  // Handle type and map identifier repeat the request's fields in the same widths, but uiResult
  // stands between them, so the request is not a prefix of the answer.
  uint8_t byHandleType = 0;
  uint8_t uiResult = 0;
  uint32_t uiMapId = 0;
  uint32_t uiBeginTime = 0;
};
ORBIT_FIELDS(L2CAckHandleRoomResult, byHandleType, uiResult, uiMapId, uiBeginTime)

struct L2CNotifyEnterRoom {
  // Apart from the address and port, these fields have the types and relative order of those after
  // uiAccountId in C2GRequestEnterSimpleScene; the account identifier has to come from elsewhere.
  uint64_t uiRoomId = 0;
  std::string szIP;
  uint16_t uiPort = 0;
  uint8_t byHandleType = 0;
  uint32_t uiTime = 0;
  std::string szSign;
};
ORBIT_FIELDS(L2CNotifyEnterRoom, uiRoomId, szIP, uiPort, byHandleType, uiTime, szSign)

// Rankings. The two with game-server prefixes belong to this set.

struct C2LRequestRankList {
  // Start comes before type, and both are u32, so aggregate initialisation with the two reversed
  // compiles and asks for something else.
  uint32_t uiStart = 0;
  uint32_t uiRankType = 0;
};
ORBIT_FIELDS(C2LRequestRankList, uiStart, uiRankType)

// The array comes last here and first in G2CAckAllRankList.
struct L2CAckRankListResult {
  uint32_t uiRankType = 0;
  // A u32, while uiRank in the rows of sRankList is a u16; compare them in the wider type.
  uint32_t uiSelfRank = 0;
  std::vector<stRankAvatarInfo> sRankList{};
};
ORBIT_FIELDS(L2CAckRankListResult, uiRankType, uiSelfRank, sRankList)

struct C2GReqAllRankList {
  uint32_t uiStart = 0;
  uint32_t uiRankType = 0;
};
ORBIT_FIELDS(C2GReqAllRankList, uiStart, uiRankType)

struct G2CAckAllRankList {
  std::vector<stRankAvatarInfo> sRankList;
  uint32_t uiRankType = 0;
  uint32_t uiSelfRank = 0;
};
ORBIT_FIELDS(G2CAckAllRankList, sRankList, uiRankType, uiSelfRank)

// Inventory.

struct L2CSendItemInfo {
  std::vector<stItemInfo> sItemInfoVec;
};
ORBIT_FIELDS(L2CSendItemInfo, sItemInfoVec)

struct L2CNotifyUpdateItem {
  // Same layout as L2CSendItemInfo. Nothing in the body marks it as an update, so only the
  // identifier, 1025 rather than 1024, tells them apart.
  std::vector<stItemInfo> sItemInfoVec;
};
ORBIT_FIELDS(L2CNotifyUpdateItem, sItemInfoVec)

struct C2LRequestMoveItem {
  uint32_t grid = 0;
};
ORBIT_FIELDS(C2LRequestMoveItem, grid)

struct L2CAckMoveItemResult {
  uint16_t temp1 = 0;
  uint16_t temp2 = 0;
  uint16_t result = 0;
};
ORBIT_FIELDS(L2CAckMoveItemResult, temp1, temp2, result)

// Shop.

struct C2LRequestHandleShop {
  uint8_t shopType = 0;
  uint8_t shopId = 0;
  // Signed 16 bits, while stItemInfo holds item identifiers as u32. The largest that fits is
  // 32767; 40000 would become -25536.
  int16_t itemId = 0;
  int16_t buyTimes = 0;
};
ORBIT_FIELDS(C2LRequestHandleShop, shopType, shopId, itemId, buyTimes)

// Fields 1 to 4 echo the widths of the request's fields.
struct L2CAckHandleShopResult {
  // By position temp1 answers to shopType, temp2 to shopId, temp3 to itemId and temp4 to buyTimes.
  // The result comes last, not first as in L2CAckSetNameResult.
  uint8_t temp1 = 0;
  uint8_t temp2 = 0;
  int16_t temp3 = 0;
  int16_t temp4 = 0;
  uint8_t result = 0;
};
ORBIT_FIELDS(L2CAckHandleShopResult, temp1, temp2, temp3, temp4, result)

// Sharing.

struct C2LRequestQueryShare {
  uint32_t id = 0;
};
ORBIT_FIELDS(C2LRequestQueryShare, id)

struct L2CAckQueryShareResult {
  uint32_t uiRewardShare = 0;
  uint32_t uiCountShare = 0;
  // The result sits in the middle, after the two u32 counters and before the two u8 ones.
  uint16_t uiResult = 0;
  uint8_t uiDayShare = 0;
  uint8_t uiWeekShare = 0;
};
ORBIT_FIELDS(L2CAckQueryShareResult, uiRewardShare, uiCountShare, uiResult, uiDayShare, uiWeekShare)

// Skin strengthening and reset.

struct C2LRequestEquipStrengthen {
  uint8_t type = 0;
  uint16_t index = 0;
};
ORBIT_FIELDS(C2LRequestEquipStrengthen, type, index)

struct L2CAckEquipStrengthen {
  uint8_t result = 0;
};
ORBIT_FIELDS(L2CAckEquipStrengthen, result)

// New-player guide: an empty body, not even the token of NullStruct.

struct C2LNotifyGuideOver {};
// With no fields, the identifier is the whole message. On TCP it is a bare frame header: 1037 is
// 0x040D, so the six bytes are 0D 04 00 00 00 00.
ORBIT_FIELDS_EMPTY(C2LNotifyGuideOver)

// Store-receipt verification.

struct C2LVerifyPayPlatformIos {
  // The codec's 65535-byte text cap limits a receipt well before the 1 MiB frame limit does.
  std::string receiptData;
};
ORBIT_FIELDS(C2LVerifyPayPlatformIos, receiptData)

struct L2CVerifyPayPlatformIosResoult {
  uint8_t result = 0;
};
ORBIT_FIELDS(L2CVerifyPayPlatformIosResoult, result)

}  // namespace orbit
