#pragma once

// Messages exchanged with the relation server (instant-messaging channel), fields in wire order.

#include <cstdint>
#include <vector>

#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

struct R2CAckRelationPageResult {
  uint64_t uiPlayerId = 0;
  uint32_t uiMaxItem = 0;
  uint8_t uiPersionType = 0;
  uint8_t uiCount = 0;
  uint16_t uiPage = 0;
  uint16_t uiResult = 0;
  std::vector<stPersion> relations{};
};
ORBIT_FIELDS(R2CAckRelationPageResult, uiPlayerId, uiMaxItem, uiPersionType, uiCount, uiPage,
             uiResult, relations)

}  // namespace orbit
