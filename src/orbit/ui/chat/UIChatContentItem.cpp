#include "orbit/ui/chat/UIChatContentItem.hpp"

namespace orbit {

void UIChatContentItem::Init() {
  // Built once for the class: every row binds from the same table.
  static const Layout<UIChatContentItem> layout{
      {"Text",
       {Bind(&UIChatContentItem::name, "Name"), Bind(&UIChatContentItem::lastMessage, "Msg"),
        Bind(&UIChatContentItem::time, "Time")}},
      {"Image", {Bind(&UIChatContentItem::head, "Head")}},
      {"Widget", {Bind(&UIChatContentItem::noRemindIcon, "NoRemindIcon")}},
  };
  ParseLayout(layout);
}

}  // namespace orbit
