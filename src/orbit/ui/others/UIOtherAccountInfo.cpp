/*
 * Registers the account screen and has the tab panel build an information tab and a message tab.
 */
#include "orbit/ui/others/UIOtherAccountInfo.hpp"

namespace orbit {

UIOtherAccountInfo::UIOtherAccountInfo(UIManager& manager) : TabPanel(manager, kScreenId) {
  HostHandler("closeUI", &UIOtherAccountInfo::closeUI);
  ui.Register(*this);
}

void UIOtherAccountInfo::Create() {
  TabPanel::Create<OtherPlayerInfoTab, OtherMessageTab>();
}

}  // namespace orbit
