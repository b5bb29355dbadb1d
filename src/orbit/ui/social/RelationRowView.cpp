/*
 * ShowTier keeps no state and calls either ShowNone or Show every time, so a reused view is
 * overwritten on both paths.
 */
#include "orbit/ui/social/RelationRowView.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/RankView.hpp"

namespace orbit {

void RelationRowView::ShowTier(RankView& view, const DataUtil& data, uint32_t rank) {
  const RankCupRow* row = data.GetRankInfo(TableKey(rank));
  if (row == nullptr) {
    view.ShowNone();
    return;
  }
  view.Show(row, data);
}

}  // namespace orbit
