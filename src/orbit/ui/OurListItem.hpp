#pragma once

#include "orbit/ui/MatchRankRow.hpp"

namespace orbit {

// A row of our team's table: the player's own row is green, the others white.
class OurListItem final : public MatchRankRow {
 public:
  using MatchRankRow::MatchRankRow;

 protected:
  const MatchRankEntry* EntryAt(const UIVersusGameResult& screen, int position) const override;
  void Colour(const UIVersusGameResult& screen, const MatchRankEntry& entry) override;
};

}  // namespace orbit
