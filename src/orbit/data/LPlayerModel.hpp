#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbit {

struct ShopGoodsRow;

// The local player as the servers last described it. Fields live for the whole run; a new full
// avatar overwrites them, nothing resets them. The pre-values hold the value before the most
// recent assignment of their field, so the rank-up screen can animate from old to new.
struct LPlayerModel {
  uint64_t accountId = 0;
  uint64_t playerId = 0;
  std::string name;
  uint32_t lv = 0;
  uint32_t preLv = 0;
  uint32_t exp = 0;
  uint32_t preExp = 0;
  uint32_t todayExp = 0;
  uint32_t todayMaxExp = 0;
  uint32_t cupNum = 0;
  uint32_t segMent = 0;
  uint32_t preSegMent = 0;
  int32_t weekCupNum = 0;
  uint32_t skinID = 0;
  uint32_t weaponID = 0;
  uint32_t headID = 0;
  uint32_t gold = 0;
  uint32_t diamond = 0;
  uint64_t roomId = 0;
  uint64_t roomTime = 0;
  uint32_t guideCount = 0;
  // Goods unlocked by a rise in level or tier, highest first within one rise.
  std::vector<const ShopGoodsRow*> unLockItem;
  // Never set by any message; their getters give 0 and "".
  uint32_t speed = 0;
  uint32_t hp = 0;
  uint32_t index = 0;
  uint32_t label = 0;
  uint32_t maxExp = 0;
  std::string colorName;
};

}  // namespace orbit
