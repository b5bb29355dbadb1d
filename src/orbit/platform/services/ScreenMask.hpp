#pragma once

namespace orbit {

// The host's wait mask over the screens.
class ScreenMask {
 public:
  virtual ~ScreenMask() = default;
  virtual void Show() = 0;
  virtual void HideEx() = 0;
};

}  // namespace orbit
