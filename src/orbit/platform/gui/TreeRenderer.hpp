#pragma once

#include <string>

#include "orbit/platform/gui/GameObject.hpp"

namespace orbit {

// The visible part of a widget tree as indented text, one object a line: its name, then what
// its components show. Hidden objects and everything below them are left out.
//
//   Title "Shop"
//   Icon [icon_01] fill=0.5
//   Music [x]            (a toggle that is on; [ ] when off)
//   Speed <0.75>         (a slider)
//   Name {Bob}           (an input; {(placeholder)} while empty)
//   Close (button)
class TreeRenderer {
 public:
  static std::string Render(gui::GameObject root);
  static void Render(gui::GameObject root, std::string& out, int depth);
};

}  // namespace orbit
