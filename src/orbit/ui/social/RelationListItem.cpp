/*
 * Provides the row body that the follow, fans and black lists build on. Derived rows call createUI
 * and setData here first, then add or overwrite their own parts; playerId, stored by setData, is
 * what their button handlers act on.
 */
#include "orbit/ui/social/RelationListItem.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/RelationPageList.hpp"
#include "orbit/ui/social/RelationRowView.hpp"

namespace orbit {

void RelationListItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<RelationListItem> layout{
      {"Text",
       {Bind(&RelationListItem::name, "Name"), Bind(&RelationListItem::online, "Online"),
        Bind(&RelationListItem::status, "Status")}},
      {"Image", {Bind(&RelationListItem::headImage, "Head")}},
      {"Widget", {Bind(&RelationListItem::tierObject, "Tier")}},
      {"Button", {Listen("bg", &RelationListItem::onBgClick)}},
  };
  Init(layout);
  // Needs tierObject and headImage as bound by Init, so these two lines cannot move above it.
  tier.Bind(*helper, tierObject);
  head = UIHeadIcon(headImage);
}

void RelationListItem::setData(const RelationEntry& entry) {
  const ScreenContext& context = List().Context();
  playerId = entry.ubase.playerId;
  name.SetText(entry.ubase.name);
  RelationRowView::ShowTier(tier, context, entry.ubase.rank);
  online.SetText(entry.ubase.IsOffline() ? context.texts.GetText("RelationListItem_Offline")
                                         : context.texts.GetText("RelationListItem_Online"));
  // A default text: a derived row may replace it after calling this method, as FollowListItem
  // does.
  status.SetText(context.texts.GetText("RelationListItem_NoStatus"));
  head.Show(context.data, entry.ubase.headID);
}

void RelationListItem::onBgClick() {
  // Goes through the list because it holds the account screen; the row knows only the id.
  List().OpenAccount(playerId);
}

}  // namespace orbit
