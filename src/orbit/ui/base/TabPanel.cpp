/*
 * Numbers tabs from 1 in the order added, and binds each to the panel before storing it.
 */
#include "orbit/ui/base/TabPanel.hpp"

namespace orbit {

void TabPanel::AddTab(std::shared_ptr<TabItem> tab) {
  tab->CreateBase(*this, static_cast<int>(tabList.size()) + 1);
  tabList.push_back(std::move(tab));
}

void TabPanel::Select(int position) {
  if (position < 1 || position > static_cast<int>(tabList.size())) return;
  tabList[position - 1]->SetSelected();
}

}  // namespace orbit
