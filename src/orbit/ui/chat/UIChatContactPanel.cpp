/*
 * Binds the contact list's template row and registers it as a pool, which a refresh then fills
 * with no elements.
 */
#include "orbit/ui/chat/UIChatContactPanel.hpp"

#include <array>

#include "orbit/ui/base/UIManager.hpp"
#include "orbit/ui/chat/UIChatContactItem.hpp"

namespace orbit {

void UIChatContactPanel::InitUI(gui::GameObject object) {
  ui_.Helper().ParseTable(
      Layout<UIChatContactPanel>{
          {"Widget", {Bind(&UIChatContactPanel::contactItem, "ContactList|grid|Item")}},
          {"Button", {Listen("GroupChatBtn", &UIChatContactPanel::StarGroupChat)}},
      },
      object, *this);
  contactItem.SetActive(false);
  ui_.SetItemList(kPoolKey, contactItem, PoolItemClassOf<UIChatContactItem>);
}

void UIChatContactPanel::UpdateUIData() {
  // With no elements nothing counts as shown, so pooled rows are hidden from position 1 on.
  ui_.UpdateItemList(kPoolKey, std::array<const int*, 0>{});
}

}  // namespace orbit
