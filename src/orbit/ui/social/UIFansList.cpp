/*
 * Sets up the shared paged list for fans, with FansListItem rows and "FansNone" as the empty-state
 * widget.
 */
#include "orbit/ui/social/UIFansList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/social/FansListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"

namespace orbit {

UIFansList::UIFansList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : RelationPageList(context, otherInfo, common::PersionType_Funs, "FansNone",
                       ItemClass<FansListItem>(*this)) {
  // Registered under the UISocial screen's id, as a page of it.
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

}  // namespace orbit
