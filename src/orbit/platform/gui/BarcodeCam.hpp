#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// The code view: shows a text as a scannable code.
class BarcodeCam : public ComponentHandle<BarcodeCamState, &WidgetNode::barcodeCam> {
 public:
  using ComponentHandle::ComponentHandle;

  std::string_view Content() const {
    BarcodeCamState* s = state();
    return s == nullptr ? std::string_view() : std::string_view(s->content);
  }
  void SetContent(std::string_view text) const {
    if (BarcodeCamState* s = state()) s->content = std::string(text);
  }
};

}  // namespace orbit::gui
