/*
 * Fills one row of the ranking list from a player's record and reports a press on it to the list
 * screen. createUI binds the widgets once, setData then redraws them for each record the row is
 * given, and the id it stores is what onItemBtnClick passes on.
 */
#include "orbit/ui/RankingListItem.hpp"

#include "orbit/common/Constants.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UIRankingList.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void RankingListItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<RankingListItem> layout{
      {"Text",
       {Bind(&RankingListItem::rank, "Rank"), Bind(&RankingListItem::name, "Name"),
        Bind(&RankingListItem::cup, "Cup"), Bind(&RankingListItem::week, "Week")}},
      {"Image", {Bind(&RankingListItem::bg, "bg"), Bind(&RankingListItem::headImage, "Head")}},
      {"Widget", {Bind(&RankingListItem::tierObject, "Tier")}},
      {"Button", {Listen("bg", &RankingListItem::onItemBtnClick)}},
  };
  Init(layout);
  // Needs Init first, which fills tierObject; the head icon below likewise wraps the headImage
  // bound there.
  tier.Bind(*helper, tierObject);
  head = UIHeadIcon(headImage);
}

void RankingListItem::setData(const stRankAvatarInfo& info) {
  const ScreenContext& context = screen_.Context();
  playerId = info.uiPlayerId;
  // A player without a name is shown by the id instead.
  name.SetText(info.szName.empty() ? U64ToText(info.uiPlayerId) : info.szName);
  rank.SetText(FormatNumber(info.uiRank));
  cup.SetText(FormatNumber(info.uiParam));
  RankView::ShowWeekChange(week, info.nTowerWeekNum);
  tier.Show(context.ranking.GetLastRankUpInfo(info.uiParam), context.texts);
  // Ranks 1 to 3 have a frame each and the others share frame 4: rank 2 gives 2, ranks 0 and 17
  // give 4.
  int frame = info.uiRank >= 1 && info.uiRank <= 3 ? info.uiRank : 4;
  bg.SetSprite(common::RankingListImgPath, common::RankingListBgFrameName(frame));
  head.Show(context.data, info.uiHeadId);
}

void RankingListItem::onItemBtnClick() {
  screen_.OnRowClick(playerId);
}

}  // namespace orbit
