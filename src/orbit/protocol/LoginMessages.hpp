#pragma once

// Messages exchanged with the login server (which also serves the lobby), fields in wire order.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

struct L2CSendAvatarInfo {
  stAvatarInfo AvatarInfo{};
  uint32_t uiServerTime = 0;
  uint8_t uiTimeZone = 0;
};
ORBIT_FIELDS(L2CSendAvatarInfo, AvatarInfo, uiServerTime, uiTimeZone)

struct L2CAckRankListResult {
  uint32_t uiRankType = 0;
  uint32_t uiSelfRank = 0;
  std::vector<stRankAvatarInfo> sRankList{};
};
ORBIT_FIELDS(L2CAckRankListResult, uiRankType, uiSelfRank, sRankList)

}  // namespace orbit
