#pragma once

#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/chat/UIChatContactPanel.hpp"
#include "orbit/ui/chat/UIChatContentPanel.hpp"

namespace orbit {

// The chat frame: a contact panel and a conversation panel whose lists stay empty; nothing is
// sent or received for it.
class UIChatPanel final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Chat";

  explicit UIChatPanel(UIManager& ui);

  // The main menu's chat control.
  void CreateUI();
  void Create() override;
  void Reset() override;

  UIChatContactPanel* contact = nullptr;
  UIChatContentPanel* content = nullptr;

 private:
  // One panel object per class, shared by every tree of the screen.
  UIChatContactPanel contactPanel_;
  UIChatContentPanel contentPanel_;
};

}  // namespace orbit
