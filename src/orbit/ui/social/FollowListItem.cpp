/*
 * Extends the shared relation row with the intimacy name, the remark and a button that opens the
 * follow list's one menu beside this row. The menu belongs to the list, so the row hands over its
 * player id and anchor position.
 */
#include "orbit/ui/social/FollowListItem.hpp"

#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/UIFollowList.hpp"

namespace orbit {

FollowListItem::FollowListItem(UIFollowList& follows)
    : RelationListItem(follows), follows_(follows) {}

void FollowListItem::createUI() {
  // The base binds the shared widgets; the Init below adds only this row's own.
  RelationListItem::createUI();
  // Built once for the class: every row binds from the same table.
  static const Layout<FollowListItem> layout{
      {"Text",
       {Bind(&FollowListItem::intimate, "Intimate"), Bind(&FollowListItem::remark, "Remark")}},
      {"Widget", {Bind(&FollowListItem::moreObj, "MoreObj")}},
      {"Button", {Listen("MoreButton", &FollowListItem::onMoreClick)}},
  };
  Init(layout);
}

void FollowListItem::setData(const RelationEntry& entry) {
  // Runs first because the base writes its own status text, which the last line here replaces.
  RelationListItem::setData(entry);
  const ScreenContext& context = List().Context();
  intimate.SetText(context.relations.GetIntimateName(entry.relation.intimate));
  remark.SetText({});
  status.SetText(context.texts.GetText("FollowListItem_NoStatus"));
}

void FollowListItem::onMoreClick() {
  // The menu's buttons act on the id held by the list, so it is set before the menu appears.
  follows_.SetCurPlayerID(playerId);
  follows_.SetMaskState(true);
  follows_.SetMaskPos(moreObj.Position());
}

}  // namespace orbit
