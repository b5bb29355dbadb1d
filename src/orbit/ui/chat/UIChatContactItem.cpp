/*
 * Gives each bubble its own child as root, so their equal paths stay apart.
 */
#include "orbit/ui/chat/UIChatContactItem.hpp"

namespace orbit {

void UIChatContactItem::Init() {
  other.Bind(*helper, helper->GetObject(gameObject, "chatItem_other"));
  self.Bind(*helper, helper->GetObject(gameObject, "chatItem_self"));
}

}  // namespace orbit
