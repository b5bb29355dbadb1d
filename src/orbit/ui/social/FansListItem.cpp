/*
 * Adds a chat button to the shared relation row; pressing it shows a floating notice and sends
 * nothing.
 */
#include "orbit/ui/social/FansListItem.hpp"

#include "orbit/ui/social/RelationPageList.hpp"
#include "orbit/util/Notice.hpp"

namespace orbit {

void FansListItem::createUI() {
  RelationListItem::createUI();
  Init(Layout<FansListItem>{{"Button", {Listen("ChatButton", &FansListItem::onChatClick)}}});
}

void FansListItem::onChatClick() {
  ShowNotice(List().Context().host.floatTextMgr, "聊天系统暂未开放！");
}

}  // namespace orbit
