#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbit::common {

// State of a skin. Short member names, so scoped.
enum class eItemState : uint32_t { Unlock = 1, None = 2, Have = 3, Used = 4 };

// Text form of a state ("Unlock", "None", "Have", "Used"); empty for a value outside 1 to 4.
constexpr std::string_view eItemStateStr(eItemState state) {
  switch (state) {
    case eItemState::Unlock:
      return "Unlock";
    case eItemState::None:
      return "None";
    case eItemState::Have:
      return "Have";
    case eItemState::Used:
      return "Used";
  }
  return {};
}

// The state a text names, or nothing for any other text.
constexpr std::optional<eItemState> ItemStateFromStr(std::string_view text) {
  for (auto state : {eItemState::Unlock, eItemState::None, eItemState::Have, eItemState::Used}) {
    if (eItemStateStr(state) == text) return state;
  }
  return std::nullopt;
}

// Item kinds (the EquipType of the equipment table).
enum class eItemType : uint32_t { Weapon = 0, Clothes = 1, Icon = 6 };

// How a goods row of the shop becomes available (its uiLockType).
enum eLockType : int32_t {
  LockType_Granted = 0,   // only as an item the server granted; never sold
  LockType_Level = 10,    // on reaching player level uiLockParam
  LockType_Tier = 11,     // on reaching rank tier uiLockParam
  LockType_Bought = 100,  // bought with diamonds once the level reaches uiLevelLimit
};

// The shopType of a purchase request; a purchase of goods is the only kind.
enum eShopType : uint8_t {
  ShopType_Buy = 1,
};

// The type of a strengthen request (C2LRequestEquipStrengthen).
enum eStrengthenType : uint8_t {
  StrengthenType_Strengthen = 0,  // one level up, paid in gold
  StrengthenType_FreeReset = 1,
  StrengthenType_PaidReset = 2,  // paid in diamonds, gives back more gold
};

}  // namespace orbit::common
