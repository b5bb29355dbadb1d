/*
 * Adds click and enabled state to the shared event handle. Click runs the wired host call and then
 * the listeners without consulting the enabled flag, so callers that care test Interactable first.
 */
#pragma once

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A pressable control; a click passes no value.
class Button : public InteractiveHandle<ButtonState, &WidgetNode::button> {
 public:
  using InteractiveHandle::InteractiveHandle;

  void Click() const { Notify(std::monostate{}); }
  bool Interactable() const {
    ButtonState* s = state();
    return s != nullptr && s->interactable;
  }
  void SetInteractable(bool enabled) const {
    if (ButtonState* s = state()) s->interactable = enabled;
  }
};

}  // namespace orbit::gui
