#pragma once

#include <algorithm>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A value in a range; listeners get the new value.
class Slider : public InteractiveHandle<SliderState, &WidgetNode::slider> {
 public:
  using InteractiveHandle::InteractiveHandle;

  float Value() const {
    SliderState* s = state();
    return s == nullptr ? 0.0f : s->value;
  }
  float MinValue() const {
    SliderState* s = state();
    return s == nullptr ? 0.0f : s->minValue;
  }
  float MaxValue() const {
    SliderState* s = state();
    return s == nullptr ? 0.0f : s->maxValue;
  }
  // Clamped into the range; a change notifies.
  void SetValue(float value) const {
    SliderState* s = state();
    if (s == nullptr) return;
    value = std::clamp(value, s->minValue, s->maxValue);
    if (value == s->value) return;
    s->value = value;
    Notify(value);
  }
};

}  // namespace orbit::gui
