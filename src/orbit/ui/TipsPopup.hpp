#pragma once

#include <string_view>

#include "orbit/platform/gui/Vec3.hpp"

namespace orbit {

// The tips popup as the profile screens use it: a text placed at a position. The tips screen
// implements it; the runtime attaches it to the screens that show tips.
class TipsPopup {
 public:
  virtual ~TipsPopup() = default;
  virtual void ShowTips_Pos(std::string_view tip, gui::Vec3 position) = 0;
};

}  // namespace orbit
