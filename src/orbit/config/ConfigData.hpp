#pragma once

#include <cstdint>

namespace orbit {

// Shares of a skin reset: a free reset gives back `freeReset` of the strengthening row's
// `uiReset`, a paid one `spendReset` of it for `spendMoney` diamonds.
struct SkinResetConfig {
  double freeReset = 0;
  double spendReset = 0;
  int32_t spendMoney = 0;
};

struct ConfigData {
  static constexpr SkinResetConfig skinReset{
      .freeReset = 0.6, .spendReset = 1.0, .spendMoney = 200};
};

}  // namespace orbit
