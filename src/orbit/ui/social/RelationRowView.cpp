/*
 * Looks up the tier row for a rank and hands it to the view, clearing the view when the table has
 * none.
 */
#include "orbit/ui/social/RelationRowView.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/ScreenContext.hpp"

namespace orbit {

void RelationRowView::ShowTier(RankView& view, const ScreenContext& context, uint32_t rank) {
  const RankCupRow* row = context.data.GetRankInfo(TableKey(rank));
  if (row == nullptr) {
    view.ShowNone();
    return;
  }
  view.Show(row, context.texts);
}

}  // namespace orbit
