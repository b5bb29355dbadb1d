/*
 * Binds the parts of a message bubble to the children of one given object.
 */
#include "orbit/ui/chat/UIChatItem.hpp"

namespace orbit {

void UIChatItem::Bind(GOHelper& helper, gui::GameObject object) {
  gameObject = object;
  // orbit::Bind is qualified because plain Bind would find this member function. "text" is bound
  // twice, as the component to write and as the object to show or hide.
  helper.ParseTable(Layout<UIChatItem>{
                        {"Image", {orbit::Bind(&UIChatItem::head, "head")}},
                        {"Text",
                         {orbit::Bind(&UIChatItem::message, "text"),
                          orbit::Bind(&UIChatItem::soundSeconds, "sound|sec")}},
                        {"Widget",
                         {orbit::Bind(&UIChatItem::textObject, "text"),
                          orbit::Bind(&UIChatItem::sound, "sound")}},
                    },
                    object, *this);
}

}  // namespace orbit
