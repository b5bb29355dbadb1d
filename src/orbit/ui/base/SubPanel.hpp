#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"

namespace orbit {

// A panel object that a screen's layout hands a sub-tree to ("Widget" entries with a panel):
// it binds its own widgets below that object.
class SubPanel : public LayoutOwner {
 public:
  virtual ~SubPanel() = default;
  virtual void InitUI(gui::GameObject object) = 0;
};

}  // namespace orbit
