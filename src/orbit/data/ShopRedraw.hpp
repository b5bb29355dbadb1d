#pragma once

namespace orbit {

// The shop screen as the inventory sees it: after every inventory message the goods lists are
// re-sorted and the shop is asked to redraw (it does so only while open and visible). The skin
// manager gets it at construction (the screens implement it: ShopScreen).
class ShopRedraw {
 public:
  virtual ~ShopRedraw() = default;
  virtual void UpdateUI() = 0;
};

}  // namespace orbit
