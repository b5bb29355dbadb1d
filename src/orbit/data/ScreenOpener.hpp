#pragma once

#include <string_view>

namespace orbit {

// Opening a screen by its id, as the player manager needs it for the elimination screen. The
// screen manager provides it once the screens exist; the runtime attaches it.
class ScreenOpener {
 public:
  virtual ~ScreenOpener() = default;
  virtual void Open(std::string_view screenId) = 0;
};

}  // namespace orbit
