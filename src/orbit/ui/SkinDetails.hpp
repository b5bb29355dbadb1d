#pragma once

#include <cstdint>
#include <string_view>

namespace orbit {

// The skin details screen as the loadout and the rank-up screen open it. The skin details
// screen implements it; the runtime attaches it to the loadout.
class SkinDetails {
 public:
  virtual ~SkinDetails() = default;
  virtual void SetDataAndOpen(uint32_t equipmentId, std::string_view stateName, int origin) = 0;
};

}  // namespace orbit
