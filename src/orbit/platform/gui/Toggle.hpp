#pragma once

#include <string_view>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// An on/off control. Toggles naming a group are exclusive with the other toggles of that group
// below the nearest ancestor of that name: turning one on turns the one that was on off
// (whose listeners run first), and a user cannot turn the chosen one off.
class Toggle : public InteractiveHandle<ToggleState, &WidgetNode::toggle> {
 public:
  using InteractiveHandle::InteractiveHandle;

  bool IsOn() const {
    ToggleState* s = state();
    return s != nullptr && s->isOn;
  }
  std::string_view Group() const {
    ToggleState* s = state();
    return s == nullptr ? std::string_view() : std::string_view(s->group);
  }
  // Sets the state; on a change the group is updated and the listeners get the new state.
  void SetIsOn(bool on) const;
  void SetIsOnWithoutNotify(bool on) const {
    if (ToggleState* s = state()) s->isOn = on;
  }
  // A user's press.
  void Click() const;

 private:
  GameObject GroupRoot() const;
  void TurnOffOthersInGroup() const;
};

}  // namespace orbit::gui
