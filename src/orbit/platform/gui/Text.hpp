#pragma once

#include <string_view>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A text label.
class Text : public ComponentHandle<TextState, &WidgetNode::text> {
 public:
  using ComponentHandle::ComponentHandle;

  std::string_view GetText() const {
    TextState* s = state();
    return s == nullptr ? std::string_view() : std::string_view(s->text);
  }
  // Reuses the label's storage: setting texts of similar length does not allocate, and
  // setting the text it already shows (a refresh of unchanged data) writes nothing.
  void SetText(std::string_view text) const {
    TextState* s = state();
    if (s != nullptr && std::string_view(s->text) != text) s->text.assign(text.data(), text.size());
  }
  Color GetColor() const {
    TextState* s = state();
    return s == nullptr ? Color{} : s->color;
  }
  void SetColor(Color color) const {
    if (TextState* s = state()) s->color = color;
  }
};

}  // namespace orbit::gui
