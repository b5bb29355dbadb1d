#pragma once

#include "orbit/ui/base/TabItem.hpp"
#include "orbit/ui/base/TabPanel.hpp"

namespace orbit {

// Another player's account: a tab panel of the information page (UIOtherPlayerInfo) and a
// message page without controller.
class UIOtherAccountInfo final : public TabPanel {
 public:
  static constexpr const char* kScreenId = "Menu/UI_OthersAccount";

  explicit UIOtherAccountInfo(UIManager& ui);

  void Create() override;
  // Hides the screen and keeps its tree; showing it again reloads the player.
  void closeUI() { Close(); }
};

struct OtherPlayerInfoTab final : TabItem {
  explicit OtherPlayerInfoTab(UIManager& ui) : TabItem(ui, "Information", "InfoToggle") {}
};
struct OtherMessageTab final : TabItem {
  explicit OtherMessageTab(UIManager& ui) : TabItem(ui, "MessageInfo", "MessageToggle") {}
};

}  // namespace orbit
