#pragma once

#include <string>
#include <string_view>

namespace orbit {

// The host's mobile platform: store purchase, user centre and clipboard.
class TesselMobileManager {
 public:
  virtual ~TesselMobileManager() = default;
  virtual void Pay(std::string_view productId) = 0;
  virtual void UserCenter() = 0;
  virtual void PasteText(std::string_view text) = 0;
};

}  // namespace orbit
