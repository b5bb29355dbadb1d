#include "orbit/ui/social/UIFansList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/social/FansListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

UIFansList::UIFansList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : RelationPageList(context, otherInfo, common::PersionType_Funs, "FansNone",
                       ItemClass<FansListItem>) {
  context_.dispatcher.On<&UIFansList::OnPage>(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT,
                                              this);
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

UIFansList::~UIFansList() {
  context_.dispatcher.Off<&UIFansList::OnPage>(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT,
                                               this);
}

}  // namespace orbit
