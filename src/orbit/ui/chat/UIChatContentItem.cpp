/*
 * Maps the fields of a conversation row to named children of the pooled object; it fills in no
 * values itself.
 */
#include "orbit/ui/chat/UIChatContentItem.hpp"

namespace orbit {

void UIChatContentItem::Init() {
  ParseLayout(Layout<UIChatContentItem>{
      {"Text",
       {Bind(&UIChatContentItem::name, "Name"), Bind(&UIChatContentItem::lastMessage, "Msg"),
        Bind(&UIChatContentItem::time, "Time")}},
      {"Image", {Bind(&UIChatContentItem::head, "Head")}},
      {"Widget", {Bind(&UIChatContentItem::noRemindIcon, "NoRemindIcon")}},
  });
}

}  // namespace orbit
