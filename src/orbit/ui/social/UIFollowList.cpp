/*
 * Adds to the paged list one menu, shared by all rows, for the followed player last picked. A
 * row's "more" button sets the player id, shows the mask and places the menu; the menu's buttons
 * then act on that id.
 */
#include "orbit/ui/social/UIFollowList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/FollowListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/Notice.hpp"

namespace orbit {

UIFollowList::UIFollowList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : RelationPageList(context, otherInfo, common::PersionType_Concerned, "FollowNone",
                       ItemClass<FollowListItem>(*this)) {
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

void UIFollowList::Create() {
  // Binds the list, page text and page buttons; the second Init adds only the mask and its menu.
  RelationPageList::Create();
  Init(Layout<UIFollowList>{
      {"Widget",
       {Bind(&UIFollowList::mask, "FollowMask"), Bind(&UIFollowList::maskMenu, "FollowMask|Menu")}},
      {"Button",
       {Listen("FollowMask", &UIFollowList::onMaskClick),
        Listen("FollowMask|Menu|RemarkButton", &UIFollowList::onRemarkBtnClick),
        Listen("FollowMask|Menu|CancelFollowButton", &UIFollowList::onCancelFollowBtnClick)}},
  });
}

void UIFollowList::RequestRelation(int page) {
  // A load replaces the rows, so a menu opened beside one of them is hidden first. Paging, Reset
  // and ResetInfo all pass through here.
  SetMaskState(false);
  RelationPageList::RequestRelation(page);
}

void UIFollowList::ResetInfo() {
  RequestRelation(0);
}

void UIFollowList::SetMaskState(bool shown) {
  mask.SetActive(shown);
}

void UIFollowList::SetMaskPos(gui::Vec3 position) {
  maskMenu.SetPosition(position);
}

void UIFollowList::onMaskClick() {
  SetMaskState(false);
}

void UIFollowList::onRemarkBtnClick() {
  ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UIFollowList_RemarkNotReady"));
}

void UIFollowList::onCancelFollowBtnClick() {
  // The id is 0 until a row has opened the menu.
  if (curPlayerId_ == 0) return;
  // This is the relation manager's request, not this list's page load of the same name. The mask
  // stays up until a page load or a press on it hides it.
  context_.relations.RequestRelation(curPlayerId_, common::HandleRelationType_CancelConcerned);
}

}  // namespace orbit
