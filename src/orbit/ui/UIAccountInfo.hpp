#pragma once

#include "orbit/ui/base/TabItem.hpp"
#include "orbit/ui/base/TabPanel.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

// The player's own profile: a tab panel of the information, loadout and messages pages. The
// pages' controllers (UIPlayerInfo, UIPlayerAttr) are bound by the host to their page objects.
class UIAccountInfo final : public TabPanel {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Account";

  explicit UIAccountInfo(UIManager& ui);

  void Create() override;
  void closeUI() { Close(); }
  void openSetting() {}
  void openHelp() {}

  UIText title, blindButton, rankLabel, cupLabel, lvLabel, expLabel, todayExpLabel, skinType,
      armyType;
};

struct PlayerInfoTab final : TabItem {
  explicit PlayerInfoTab(UIManager& ui) : TabItem(ui, "Information", "InfoToggle") {}
};
struct PlayerAttrTab final : TabItem {
  explicit PlayerAttrTab(UIManager& ui) : TabItem(ui, "Attr", "AttrToggle") {}
};
struct MessageTab final : TabItem {
  explicit MessageTab(UIManager& ui) : TabItem(ui, "MessageInfo", "MessageToggle") {}
};

}  // namespace orbit
