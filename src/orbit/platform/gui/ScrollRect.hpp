#pragma once

#include "orbit/platform/gui/ComponentHandle.hpp"

namespace orbit::gui {

// A scroll view; its content area holds the rows.
class ScrollRect : public ComponentHandle<ScrollRectState, &WidgetNode::scrollRect> {
 public:
  using ComponentHandle::ComponentHandle;

  GameObject Content() const {
    ScrollRectState* s = state();
    return s == nullptr ? GameObject() : s->content;
  }
  void SetContent(GameObject content) const {
    if (ScrollRectState* s = state()) s->content = content;
  }
};

}  // namespace orbit::gui
