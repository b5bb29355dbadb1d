/*
 * Sets up the shared paged list for black-listed players; loading, paging and drawing all come
 * from RelationPageList.
 */
#include "orbit/ui/social/UIBlackList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/social/BlackListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"

namespace orbit {

UIBlackList::UIBlackList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : RelationPageList(context, otherInfo, common::PersionType_Black, "BlackNone",
                       ItemClass<BlackListItem>(*this)) {
  // Registered as a panel under the UISocial screen, at kPagePath.
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

}  // namespace orbit
