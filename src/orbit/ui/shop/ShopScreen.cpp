/*
 * Forwards a redraw request to the shop, which ignores it while hidden.
 */
#include "orbit/ui/shop/ShopScreen.hpp"

#include "orbit/ui/shop/UIShop.hpp"

namespace orbit {

ShopScreen::ShopScreen(UIShop* shop) : shop_(*shop) {}

void ShopScreen::UpdateUI() {
  shop_.UpdateUI();
}

}  // namespace orbit
