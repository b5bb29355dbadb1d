#pragma once

namespace orbit {

// Told after every inventory message has been applied (the skin manager re-sorts the shops).
class InventoryListener {
 public:
  virtual ~InventoryListener() = default;
  virtual void OnInventoryApplied() = 0;
};

}  // namespace orbit
