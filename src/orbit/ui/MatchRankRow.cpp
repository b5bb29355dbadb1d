/*
 * Fills one row of a result table: the layout binds the widgets once, then each update asks the
 * subclass for the entry at the given place, writes its figures and lets the subclass colour them.
 * The background and head icon are set last.
 */
#include "orbit/ui/MatchRankRow.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/UIVersusGameResult.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void MatchRankRow::createUI() {
  using R = MatchRankRow;
  // Built once for the class: every row binds from the same table.
  static const Layout<R> layout{
      {"Text",
       {Bind(&R::rankText, "Rank"), Bind(&R::nameText, "Name"), Bind(&R::scoreText, "Score"),
        Bind(&R::killText, "Kill"), Bind(&R::assistText, "Reinforce"), Bind(&R::expText, "Exp")}},
      {"Image", {Bind(&R::background, "Bg"), Bind(&R::head, "Head")}},
  };
  Init(layout);
}

void MatchRankRow::setData(const int& position) {
  const auto& screen = screen_;
  const MatchRankEntry* entry = EntryAt(screen, position);
  if (entry == nullptr) return;  // keeps what it showed
  // The place shown comes from the row's own index, not from the position used to find the entry.
  rankText.SetText(FormatNumber(index));
  nameText.SetText(entry->name);
  scoreText.SetText(FormatNumber(entry->score));
  killText.SetText(FormatNumber(entry->atttckNum));
  assistText.SetText(FormatNumber(entry->assistNum));
  expText.SetText(FormatText("+%d", {int64_t{entry->exp}}));
  Colour(screen, *entry);
  // Odd rows get an alpha of 120/255, about 0.47, and even rows 220/255, about 0.86, which makes
  // the stripes.
  background.setColor(1, 1, 1, (index % 2 == 1 ? 120.0f : 220.0f) / 255.0f);
  if (entry->headid == 0) {
    ShowTemplateSprite(head);  // not the face this reused row showed before
    return;
  }
  auto atlas = screen.Data().GetHeadIconPath(entry->headid);
  auto sprite = screen.Data().GetHeadIcon(entry->headid);
  if (atlas && sprite) head.SetSprite(*atlas, *sprite);
}

}  // namespace orbit
