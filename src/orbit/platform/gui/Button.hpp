#pragma once

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A pressable control; a click passes no value.
class Button : public InteractiveHandle<ButtonState, &WidgetNode::button> {
 public:
  using InteractiveHandle::InteractiveHandle;

  void Click() const { Notify(std::monostate{}); }
};

}  // namespace orbit::gui
