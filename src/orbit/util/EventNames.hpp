#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbit {

// Every named script event the client fires. A key of one of these names carries its place in
// this list, found once (at compile time for a literal), so the dispatcher reaches its
// subscribers by index; any other name still works, found by its text.
inline constexpr std::array<std::string_view, 7> kEventNames{
    "Player_Data_Refresh",      "EVENT_DIAMOND_CHANGED", "SkinManager_EqpSucceed",
    "EquipStrengthen_Success",  "UIShop_OpenOrClose",    "UIPlayerAttr_OpenOrClose",
    "UISharePanel_OpenOrClose",
};

// The place of name in kEventNames, or -1.
constexpr int32_t EventNameIndex(std::string_view name) {
  for (size_t i = 0; i < kEventNames.size(); ++i) {
    if (kEventNames[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace orbit
