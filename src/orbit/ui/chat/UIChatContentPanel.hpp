#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/SubPanel.hpp"

namespace orbit {

class UIManager;

// The chat screen's conversation list under its title.
class UIChatContentPanel final : public SubPanel {
 public:
  static constexpr const char* kPoolKey = "UIChatContentPanel_contentItem";

  explicit UIChatContentPanel(UIManager& ui) : ui_(ui) {}

  void InitUI(gui::GameObject object) override;
  // Empties the list.
  void UpdateUIData();

  gui::Text title;
  gui::GameObject contentItem;

 private:
  UIManager& ui_;
};

}  // namespace orbit
