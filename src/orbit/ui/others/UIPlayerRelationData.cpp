/*
 * Lists the user's follows or fans, by a type chosen before the screen opens. SetRelationType
 * stores the type, Reset picks the matching entries and texts and fills the rows, and a pressed
 * row comes back through OpenAccount, which passes the player's id on to the account page.
 */
#include "orbit/ui/others/UIPlayerRelationData.hpp"

#include <span>

#include "orbit/common/RelationEnums.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/others/RelationDataItem.hpp"
#include "orbit/ui/others/UIOtherPlayerInfo.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit {

UIPlayerRelationData::UIPlayerRelationData(const ScreenContext& context,
                                           UIOtherPlayerInfo& otherInfo)
    : UIBase(context.ui, kScreenId), context_(context), otherInfo_(otherInfo) {
  ui.Register(*this);
}

void UIPlayerRelationData::SetRelationType(uint32_t type) {
  type_ = type;
  // Already on screen, the new showing brings no new Reset: refill it here.
  bool shown = !IsNil(gameObject) && gameObject.ActiveSelf();
  // `shown` has to be read before this call: afterwards the object would be active in either case,
  // and a first opening would be filled twice.
  Open();
  if (shown) Reset();
}

void UIPlayerRelationData::Create() {
  Init(Layout<UIPlayerRelationData>{
      {"Text",
       {Bind(&UIPlayerRelationData::title, "Title"), Bind(&UIPlayerRelationData::empty, "Empty")}},
      {"List", {Bind(&UIPlayerRelationData::list, "List", ItemClass<RelationDataItem>(*this))}},
      {"Button", {Listen("CloseButton", &UIPlayerRelationData::onCloseClick)}},
  });
}

void UIPlayerRelationData::Reset() {
  empty.Object().SetActive(false);
  // With no type set, or one other than the two below, the span and both texts keep these empty
  // values: the title is blank and the list has no rows.
  std::span<const RelationEntry> entries;
  std::string_view titleText;
  std::string_view emptyText;
  if (type_ == common::RelationDataType_Follow) {
    entries = context_.relations.GetFollowList();
    titleText = context_.texts.GetText("UIPlayerRelationData_FollowTitle");
    emptyText = context_.texts.GetText("UIPlayerRelationData_FollowEmpty");
  } else if (type_ == common::RelationDataType_Fans) {
    entries = context_.relations.GetFansList();
    titleText = context_.texts.GetText("UIPlayerRelationData_FansTitle");
    emptyText = context_.texts.GetText("UIPlayerRelationData_FansEmpty");
  }
  title.SetText(titleText);
  empty.SetText(emptyText);
  if (entries.empty()) empty.Object().SetActive(true);
  list.update(entries);
}

void UIPlayerRelationData::OpenAccount(const RelationEntry& entry) {
  otherInfo_.OpenFor(entry.ubase.playerId);
}

}  // namespace orbit
