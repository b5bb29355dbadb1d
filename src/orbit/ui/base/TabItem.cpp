/*
 * Lets a toggle drive the visibility of a page. CreateBase finds both below the panel's root and
 * adds a listener that calls show or hide; SetSelected turns the toggle on and leaves the showing
 * to that listener. It needs the panel's gameObject to be bound first.
 */
#include "orbit/ui/base/TabItem.hpp"

#include <memory>

#include "orbit/ui/base/TabPanel.hpp"

namespace orbit {

TabItem::TabItem(UIManager& manager, std::string root, std::string toggleObject)
    : UIBase(manager), rootName(std::move(root)), toggleName(std::move(toggleObject)) {}

void TabItem::CreateBase(TabPanel& panel, int at) {
  parent = &panel;
  position = at;
  GOHelper& helper = ui.Helper();
  page = helper.GetObject(panel.gameObject, rootName);
  gui::GameObject toggleObject = helper.GetObject(panel.gameObject, toggleName);
  toggle = toggleObject.Get<gui::Toggle>();
  if (!toggle.IsNil()) {
    // The panel owns its tabs; a listener left on a tree that outlives them does nothing.
    helper.Gui().AddListener(toggleObject, "Toggle",
                             WhileAlive([this](const gui::WidgetValue& value) {
                               const bool* on = std::get_if<bool>(&value);
                               if (on == nullptr) return;
                               if (*on) {
                                 show();
                               } else {
                                 hide();
                               }
                             }));
  }
  // Runs last, so a derived tab's Create finds its parent, position, page and toggle set.
  Create();
}

void TabItem::show() {
  if (page.IsNil()) return;
  // Refreshed while still hidden, so the page appears with current contents.
  Reset();
  page.SetActive(true);
}

void TabItem::hide() {
  if (page.IsNil()) return;
  page.SetActive(false);
}

void TabItem::SetSelected() {
  if (toggle.IsNil() || toggle.IsOn()) {
    show();
  } else {
    toggle.SetIsOn(true);
  }
}

void TabItem::SetActive(bool enabled) {
  toggle.Object().SetActive(enabled);
  // Enabling brings back the toggle only; the page waits for a selection.
  if (!enabled) hide();
}

}  // namespace orbit
