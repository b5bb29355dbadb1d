#pragma once

#include "orbit/ui/MatchRankRow.hpp"

namespace orbit {

// A row of the opposing team's table: white, the experience keeping the tree's colour.
class EnemyListItem final : public MatchRankRow {
 public:
  using MatchRankRow::MatchRankRow;

 protected:
  const MatchRankEntry* EntryAt(const UIVersusGameResult& screen, int position) const override;
  void Colour(const UIVersusGameResult& screen, const MatchRankEntry& entry) override;
};

}  // namespace orbit
