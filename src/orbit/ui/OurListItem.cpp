/*
 * Fills our team's rows from the start of the screen's entry list, position 1 being entry 0.
 */
#include "orbit/ui/OurListItem.hpp"

#include "orbit/ui/UIVersusGameResult.hpp"

namespace orbit {

const MatchRankEntry* OurListItem::EntryAt(const UIVersusGameResult& screen, int position) const {
  return position < 1 ? nullptr : screen.Entry(static_cast<size_t>(position) - 1);
}

void OurListItem::Colour(const UIVersusGameResult& screen, const MatchRankEntry& entry) {
  // White is set explicitly, so a reused row that was green does not stay so.
  Color colour = screen.IsOwn(entry) ? Color::Green() : Color::White();
  for (gui::Text* text : {&rankText, &nameText, &scoreText, &killText, &assistText, &expText}) {
    text->SetColor(colour);
  }
}

}  // namespace orbit
