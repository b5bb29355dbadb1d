#pragma once

#include <cstdint>
#include <string_view>

namespace orbit::common {

// Trophy cap: tier lookups take larger counts as this, and a count at or above it is the top tier.
inline constexpr uint32_t RANK_MAXCUPNUM = 1550;

// Inventory grids (stItemInfo.m_nGrid): the grids below this one are the equipped slots, each kind
// at its own (missile skins 0, planet skins 1); a skin in the bag sits at a grid above them.
inline constexpr uint16_t USED_GRID_LIMIT = 600;

// Image atlases shared by several screens.
inline constexpr std::string_view RankingListImgPath = "Assets/ABRes/UI/Common/Texture/interface_2";
inline constexpr std::string_view RankingListImgPath1 =
    "Assets/ABRes/UI/Common/Texture/interface_1";
inline constexpr std::string_view RankingUpImgPaht = "Assets/ABRes/UI/Common/Texture/rank";
inline constexpr std::string_view SkillColorPath = "Assets/ABRes/UI/Common/Texture/skill";

// Ranking row background by entry: 1 to 3 for the first three places, 4 for every other place.
// Entries outside 1 to 4 have no background (empty text).
constexpr std::string_view RankingListBgFrameName(int entry) {
  return entry >= 1 && entry <= 4 ? std::string_view("record-JL_hengtiao01") : std::string_view();
}

}  // namespace orbit::common
