#include "orbit/ui/social/FansListItem.hpp"

#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/RelationPageList.hpp"
#include "orbit/util/Notice.hpp"

namespace orbit {

void FansListItem::createUI() {
  RelationListItem::createUI();
  // Built once for the class: every row binds from the same table.
  static const Layout<FansListItem> layout{
      {"Button", {Listen("ChatButton", &FansListItem::onChatClick)}}};
  Init(layout);
}

void FansListItem::onChatClick() {
  const ScreenContext& context = List().Context();
  ShowNotice(context.host.floatTextMgr, context.texts.GetText("Chat_NotOpenYet"));
}

}  // namespace orbit
