#pragma once

#include <cstdint>

namespace orbit {

class RankView;
struct ScreenContext;

// The rank tier of a relation row, search result or profile, by the player's tier key.
struct RelationRowView {
  // The tier row of the key: its name, small icon and stars. A key without a tier row shows no
  // tier at all rather than the previous player's.
  static void ShowTier(RankView& view, const ScreenContext& context, uint32_t rank);
};

}  // namespace orbit
