/*
 * Binds the conversation list's title and template row, then pools that row; a refresh passes no
 * elements.
 */
#include "orbit/ui/chat/UIChatContentPanel.hpp"

#include <array>

#include "orbit/ui/base/UIManager.hpp"
#include "orbit/ui/chat/UIChatContentItem.hpp"

namespace orbit {

void UIChatContentPanel::InitUI(gui::GameObject object) {
  ui_.Helper().ParseTable(
      Layout<UIChatContentPanel>{
          {"Text", {Bind(&UIChatContentPanel::title, "TitleBg|Name")}},
          {"Widget", {Bind(&UIChatContentPanel::contentItem, "ChatContent|grid|chatItem")}},
      },
      object, *this);
  contentItem.SetActive(false);
  // This must run before UpdateUIData, because UpdateItemList returns at once for a key without a
  // pool.
  ui_.SetItemList(kPoolKey, contentItem, PoolItemClassOf<UIChatContentItem>);
}

void UIChatContentPanel::UpdateUIData() {
  ui_.UpdateItemList(kPoolKey, std::array<const int*, 0>{});
}

}  // namespace orbit
