#pragma once

#include <cstdint>
#include <string>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class UIShop;

// A row of the shop: the skin's icon, name, two attributes and what its state allows. Its
// texts are written into storage the row keeps, so a redraw of existing rows allocates nothing.
class UIShopItem final : public ListViewItemOf<ShopGoodsRow, UIShop> {
 public:
  using ListViewItemOf<ShopGoodsRow, UIShop>::ListViewItemOf;

  void createUI() override;
  void setData(const ShopGoodsRow& goods) override;
  // Opens the skin details with the row's item, its state and the origin "from the shop".
  void ClickEvent();

  UIImage bg;
  UIImage icon;
  gui::Text nameText;
  gui::Text attr1Text;
  gui::Text attr2Text;
  gui::Text unlockText;
  UIText deadline;
  gui::Text stateText;
  gui::GameObject priceGroup;
  gui::Text priceText;
  gui::GameObject levelGroup;
  gui::Text levelText;

  const ShopGoodsRow* goods = nullptr;
  uint32_t itemId = 0;
  uint32_t level = 0;
  std::string_view stateName;  // "Unlock", "None", "Have", "Used"; empty when underivable

 private:
  void DrawAttributes(const EquipRow& equip);

  std::string scratch_;
};

}  // namespace orbit
