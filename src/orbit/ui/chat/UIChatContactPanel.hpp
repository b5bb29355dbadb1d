#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/SubPanel.hpp"

namespace orbit {

class UIManager;

// The chat screen's contact list and group-chat button.
class UIChatContactPanel final : public SubPanel {
 public:
  static constexpr const char* kPoolKey = "UIChatContactPanel_contactItem";

  explicit UIChatContactPanel(UIManager& ui) : ui_(ui) {}

  void InitUI(gui::GameObject object) override;
  // Empties the list.
  void UpdateUIData();
  void StarGroupChat() {}

  gui::GameObject contactItem;

 private:
  UIManager& ui_;
};

}  // namespace orbit
