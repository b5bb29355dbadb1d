/*
 * Draws one recommended player and sends a follow request for that player when the button is
 * pressed. createUI binds the widgets once per row, setData fills them from a record and keeps the
 * player id, and onFollowClick passes that id to the relation manager.
 */
#include "orbit/ui/social/ReCommendListItem.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/RelationRowView.hpp"
#include "orbit/ui/social/UIReCommendList.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void ReCommendListItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<ReCommendListItem> layout{
      {"Text",
       {Bind(&ReCommendListItem::name, "Name"), Bind(&ReCommendListItem::counts, "Counts"),
        Bind(&ReCommendListItem::tag, "Tag")}},
      {"Image", {Bind(&ReCommendListItem::headImage, "Head")}},
      {"Widget", {Bind(&ReCommendListItem::tierObject, "Tier")}},
      {"Button", {Listen("FollowButton", &ReCommendListItem::onFollowClick)}},
  };
  Init(layout);
  // The tier view and the head icon are built from widgets that Init has just bound, so both lines
  // must stay after it.
  tier.Bind(*helper, tierObject);
  head = UIHeadIcon(headImage);
}

void ReCommendListItem::setData(const LBasePersion& person) {
  const ScreenContext& context = screen_.Context();
  playerId = person.playerId;
  name.SetText(person.name);
  RelationRowView::ShowTier(tier, context, person.rank);
  head.Show(context.data, person.headID);
  // Order matters to the text format: a player with 3 concerneds and 5 fans passes 3 first, then
  // 5.
  counts.SetText(FormatText(context.texts.GetText("ReCommendListItem_Counts"),
                            {uint64_t{person.concerneds}, uint64_t{person.fans}}));
  tag.SetText({});
}

void ReCommendListItem::onFollowClick() {
  screen_.Context().relations.RequestRelation(playerId, common::HandleRelationType_Concerned);
}

}  // namespace orbit
