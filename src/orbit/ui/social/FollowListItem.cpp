/*
 * Extends the shared relation row with intimacy, remark and a button that opens the list's row
 * menu.
 */
#include "orbit/ui/social/FollowListItem.hpp"

#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/ui/social/UIFollowList.hpp"

namespace orbit {

void FollowListItem::createUI() {
  RelationListItem::createUI();
  Init(Layout<FollowListItem>{
      {"Text",
       {Bind(&FollowListItem::intimate, "Intimate"), Bind(&FollowListItem::remark, "Remark")}},
      {"Widget", {Bind(&FollowListItem::moreObj, "MoreObj")}},
      {"Button", {Listen("MoreButton", &FollowListItem::onMoreClick)}},
  });
}

void FollowListItem::setData(const RelationEntry& entry) {
  // The shared part runs first because it writes its own status text, which is replaced below.
  RelationListItem::setData(entry);
  intimate.SetText(PlayerRelationMgr::GetIntimateName(entry.relation.intimate));
  remark.SetText({});
  status.SetText("暂无动态信息");
}

void FollowListItem::onMoreClick() {
  // The cast is unchecked, so these rows may be used only in a UIFollowList.
  auto& follows = static_cast<UIFollowList&>(List());
  follows.SetCurPlayerID(playerId);
  follows.SetMaskState(true);
  follows.SetMaskPos(moreObj.Position());
}

}  // namespace orbit
