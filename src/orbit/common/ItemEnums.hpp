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

}  // namespace orbit::common
