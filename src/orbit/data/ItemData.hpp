#pragma once

#include <cstdint>

#include "orbit/common/ItemEnums.hpp"

namespace orbit {

// One owned item as the login server reports it.
struct ItemData {
  // An item whose id has no equipment row has no type: it is kept in the list of all items only.
  static constexpr int32_t kNoType = -1;

  uint32_t itemID = 0;
  uint32_t itemCount = 0;
  uint16_t itemGrid = 0;
  uint16_t itemLv = 0;
  int32_t type = kNoType;
  int32_t itemType = kNoType;
  common::eItemState itemStateType = common::eItemState::None;
};

}  // namespace orbit
