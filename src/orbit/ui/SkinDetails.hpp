#pragma once

#include <cstdint>
#include <string_view>

namespace orbit {

// What the rank-up screen asks of the skin details: open on a skin, in a state ("Unlock",
// "None", "Have", "Used"), from a screen other than the shop (0) or from the shop.
class SkinDetails {
 public:
  virtual ~SkinDetails() = default;
  virtual void SetDataAndOpen(int32_t equipId, std::string_view state, int from) = 0;
};

}  // namespace orbit
