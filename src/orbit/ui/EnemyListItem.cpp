/*
 * Fills the opposing team's rows from the second part of the screen's entry list;
 * MatchRankRow::setData calls both methods.
 */
#include "orbit/ui/EnemyListItem.hpp"

#include "orbit/ui/UIVersusGameResult.hpp"

namespace orbit {

// Positions count from 1: with a team size of 5, position 1 reads entry 5.
const MatchRankEntry* EnemyListItem::EntryAt(const UIVersusGameResult& screen, int position) const {
  return position < 1 ? nullptr
                      : screen.Entry(screen.TeamSize() + static_cast<size_t>(position) - 1);
}

void EnemyListItem::Colour(const UIVersusGameResult&, const MatchRankEntry&) {
  for (gui::Text* text : {&rankText, &nameText, &scoreText, &killText, &assistText}) {
    text->SetColor(Color::White());
  }
}

}  // namespace orbit
