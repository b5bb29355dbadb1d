#include "orbit/ui/social/UIBlackList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/social/BlackListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

UIBlackList::UIBlackList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : RelationPageList(context, otherInfo, common::PersionType_Black, "BlackNone",
                       ItemClass<BlackListItem>) {
  context_.dispatcher.On<&UIBlackList::OnPage>(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT,
                                               this);
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

UIBlackList::~UIBlackList() {
  context_.dispatcher.Off<&UIBlackList::OnPage>(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT,
                                                this);
}

}  // namespace orbit
