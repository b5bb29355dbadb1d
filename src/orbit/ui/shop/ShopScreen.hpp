#pragma once

#include "orbit/data/ShopRedraw.hpp"

namespace orbit {

class UIShop;

// The shop screen as the skin manager redraws it. A runtime member made before the manager,
// which gets it at construction; it holds the shop, made after both, by its own class and calls
// it only when an inventory message has been applied.
class ShopScreen final : public ShopRedraw {
 public:
  // A pointer, as UIManagerOpener takes: GCC's -Wuninitialized refuses a reference bound to a
  // member not yet built. Never null.
  explicit ShopScreen(UIShop* shop);
  ShopScreen(const ShopScreen&) = delete;
  ShopScreen& operator=(const ShopScreen&) = delete;

  void UpdateUI() override;

 private:
  UIShop& shop_;
};

}  // namespace orbit
