#pragma once

#include <memory>
#include <string>

#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class TabPanel;

// One tab of a tab panel: a toggle and the page it shows. Turning the toggle on refreshes the
// page (Reset) and shows it; turning it off hides it.
class TabItem : public UIBase {
 public:
  TabItem(UIManager& ui, std::string rootName, std::string toggleName);

  virtual void hide();
  virtual void show();
  // Turns the toggle on, which shows the page; a toggle already on shows (and refreshes) it.
  virtual void SetSelected();
  void Reset() override {}
  virtual void CreateBase(TabPanel& panel, int position);
  virtual void SetActive(bool enabled);

  std::string rootName;    // path of the page below the panel's root
  std::string toggleName;  // path of the toggle below the panel's root
  TabPanel* parent = nullptr;
  gui::GameObject page;
  gui::Toggle toggle;
  int position = 0;
};

}  // namespace orbit
