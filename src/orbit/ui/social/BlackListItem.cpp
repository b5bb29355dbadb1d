#include "orbit/ui/social/BlackListItem.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/ui/social/RelationPageList.hpp"

namespace orbit {

void BlackListItem::createUI() {
  RelationListItem::createUI();
  // Built once for the class: every row binds from the same table.
  static const Layout<BlackListItem> layout{
      {"Button", {Listen("RelieveButton", &BlackListItem::onRelieveClick)}}};
  Init(layout);
}

void BlackListItem::onRelieveClick() {
  // Zero means that the row has not been given a player yet.
  if (playerId == 0) return;
  List().Context().relations.RequestRelation(playerId, common::HandleRelationType_CancelBlack);
}

}  // namespace orbit
