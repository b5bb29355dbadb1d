#include "orbit/ui/social/FansListItem.hpp"

#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/RelationPageList.hpp"
#include "orbit/util/Notice.hpp"

namespace orbit {

void FansListItem::createUI() {
  RelationListItem::createUI();
  Init(Layout<FansListItem>{{"Button", {Listen("ChatButton", &FansListItem::onChatClick)}}});
}

void FansListItem::onChatClick() {
  const ScreenContext& context = List().Context();
  ShowNotice(context.host.floatTextMgr, context.texts.GetText("Chat_NotOpenYet"));
}

}  // namespace orbit
