#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A text input with a placeholder shown while it is empty; listeners get the new text.
class InputField : public InteractiveHandle<InputFieldState, &WidgetNode::inputField> {
 public:
  using InteractiveHandle::InteractiveHandle;

  std::string_view GetText() const {
    InputFieldState* s = state();
    return s == nullptr ? std::string_view() : std::string_view(s->text);
  }
  std::string_view Placeholder() const {
    InputFieldState* s = state();
    return s == nullptr ? std::string_view() : std::string_view(s->placeholder);
  }
  void SetPlaceholder(std::string_view text) const {
    if (InputFieldState* s = state()) s->placeholder = std::string(text);
  }
  // A change notifies with a copy, so a listener may set the text again.
  void SetText(std::string_view text) const {
    InputFieldState* s = state();
    if (s == nullptr || s->text == text) return;
    s->text = std::string(text);
    std::string value = s->text;
    Notify(std::string_view(value));
  }
};

}  // namespace orbit::gui
