#pragma once

// Messages exchanged with the game server, which runs the matches, fields in wire order.

#include <cstdint>
#include <string>

#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

// Entering the server and the room.

// The account identifier is 32 bits here, 64 in C2GRequestEnterSimpleScene.
struct C2GEnterServerInfo {
  uint16_t token = 0;
  uint32_t key = 0;
  uint32_t accountId = 0;
};
ORBIT_FIELDS(C2GEnterServerInfo, token, key, accountId)

struct C2GReqCreateRoleInfo {
  uint16_t token = 0;
  uint16_t job = 0;
  uint16_t sex = 0;
};
ORBIT_FIELDS(C2GReqCreateRoleInfo, token, job, sex)

struct G2CEnterWorldInfo {
  uint16_t token = 0;
};
ORBIT_FIELDS(G2CEnterWorldInfo, token)

struct C2GRequestEnterSimpleScene {
  uint64_t uiAccountId = 0;
  uint64_t uiRoomId = 0;
  uint8_t byHandleType = 0;
  uint32_t uiTime = 0;
  std::string szSign;
};
ORBIT_FIELDS(C2GRequestEnterSimpleScene, uiAccountId, uiRoomId, byHandleType, uiTime, szSign)

struct G2CAckEnterSimpleSceneResult {
  uint8_t uiResult = 0;
};
ORBIT_FIELDS(G2CAckEnterSimpleSceneResult, uiResult)

struct G2CAckHandleSimpleSceneResult {
  uint32_t uiBeginTime = 0;
  uint8_t uiResult = 0;
};
ORBIT_FIELDS(G2CAckHandleSimpleSceneResult, uiBeginTime, uiResult)

// During the match.

struct G2CAckClientEliminate {
  int32_t cupChange = 0;
};
ORBIT_FIELDS(G2CAckClientEliminate, cupChange)

struct G2CUpdateAvatarInfo {
  uint16_t uiType = 0;
  uint32_t uiValue = 0;
};
ORBIT_FIELDS(G2CUpdateAvatarInfo, uiType, uiValue)

struct G2CSendClientAttrInfo {
  stAttribute attr;
};
ORBIT_FIELDS(G2CSendClientAttrInfo, attr)

struct G2CAckClientDieInfo {
  uint32_t life = 0;
  uint64_t selfId = 0;
  std::string selfName;
  std::string name;  // empty when the player eliminated himself
  std::string rankName;
  uint32_t scupNum = 0;
  int32_t cupChange = 0;
  int32_t rankChange = 0;
};
ORBIT_FIELDS(G2CAckClientDieInfo, life, selfId, selfName, name, rankName, scupNum, cupChange,
             rankChange)

}  // namespace orbit
