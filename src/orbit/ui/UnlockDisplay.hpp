#pragma once

#include <cstdint>

namespace orbit {

// What the main menu asks of the unlock display: announce an item the player has just
// unlocked, and empty the player's list of waiting unlocks.
class UnlockDisplay {
 public:
  virtual ~UnlockDisplay() = default;
  virtual void ShowUnLockItem(uint32_t itemId) = 0;
};

}  // namespace orbit
