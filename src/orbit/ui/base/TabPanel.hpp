#pragma once

#include <memory>
#include <vector>

#include "orbit/ui/base/TabItem.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// A screen whose toggles choose among pages. The panel's toggles form an exclusive group in the
// prefab, so turning one on turns the previous one off: its page hides, the new one refreshes
// and shows. A derived panel calls TabPanel::Create<Tab...>() from its own Create, after
// binding its layout.
class TabPanel : public UIBase {
 public:
  using UIBase::Create;
  using UIBase::UIBase;

  // One tab per class, in order; each tab class is constructed with the UIManager.
  template <class... Tabs>
  void Create() {
    tabList.clear();
    (AddTab(std::make_shared<Tabs>(ui)), ...);
  }

  // Turns on the toggle of the tab at a position (from 1) and shows its page; other positions
  // are ignored.
  void Select(int position);

  std::vector<std::shared_ptr<TabItem>> tabList;

 private:
  void AddTab(std::shared_ptr<TabItem> tab);
};

}  // namespace orbit
