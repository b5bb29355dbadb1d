#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class UIVersusGameResult;

// A row of a result table: place, name, score, kills, reinforcements, experience gained, the
// alternating background and the head icon. The element is the row's place; the row finds
// its entry in the owner's list (our team from the first entry, theirs from the middle).
class MatchRankRow : public ListViewItemOf<int, UIVersusGameResult> {
 public:
  using ListViewItemOf<int, UIVersusGameResult>::ListViewItemOf;

  void createUI() override;
  void setData(const int& position) override;

  gui::Text rankText;
  gui::Text nameText;
  gui::Text scoreText;
  gui::Text killText;
  gui::Text assistText;
  gui::Text expText;
  UIImage background;
  UIImage head;

 protected:
  // The entry a place shows, or none.
  virtual const MatchRankEntry* EntryAt(const UIVersusGameResult& screen, int position) const = 0;
  // Colours the texts for the entry.
  virtual void Colour(const UIVersusGameResult& screen, const MatchRankEntry& entry) = 0;
};

}  // namespace orbit
