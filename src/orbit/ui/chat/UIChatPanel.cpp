/*
 * Opens the chat screen, binds its two sub-panels to their subtrees and refreshes both lists at
 * each reset.
 */
#include "orbit/ui/chat/UIChatPanel.hpp"

namespace orbit {

UIChatPanel::UIChatPanel(UIManager& manager)
    : UIBase(manager, kScreenId), contactPanel_(manager), contentPanel_(manager) {}

void UIChatPanel::CreateUI() {
  ui.Open(kScreenId);
}

void UIChatPanel::Create() {
  Init(Layout<UIChatPanel>{
      {"Button", {Listen("TitleBg|CloseBtn", &UIChatPanel::Close)}},
      {"Widget",
       {Bind(&UIChatPanel::contact, "Contact", contactPanel_),
        Bind(&UIChatPanel::content, "Content", contentPanel_)}},
  });
}

void UIChatPanel::Reset() {
  // Both refreshes need the pools that the panels register in InitUI.
  contactPanel_.UpdateUIData();
  contentPanel_.UpdateUIData();
}

}  // namespace orbit
