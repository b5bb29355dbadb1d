/*
 * Draws one currency pack and passes its product id to the top-up screen when pressed.
 */
#include "orbit/ui/TopupListItem.hpp"

#include <string>

#include "orbit/ui/UITopup.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void TopupListItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<TopupListItem> layout{
      {"Text",
       {Bind(&TopupListItem::priceText, "Price"), Bind(&TopupListItem::amountText, "Amount")}},
      {"Image", {Bind(&TopupListItem::icon, "Icon")}},
      {"Button", {Listen("", &TopupListItem::onItemBtnClick)}},
  };
  Init(layout);
}

void TopupListItem::setData(const GoldTopupRow& row) {
  // A view, not a copy: the characters it refers to must outlive the row's use of it, since the
  // press reads them later.
  productId = row.iosID;
  priceText.SetText(row.priceDesc);
  std::string amount = FormatNumber(row.goldNum);
  // The unit follows the number in the same text, set apart by its own colour and size tags.
  amount.append(" <color=#000000><size=20>").append(screen_.GoldUnit()).append("</size></color>");
  amountText.SetText(amount);
  icon.SetSprite(kIconAtlas, row.icon);
}

void TopupListItem::onItemBtnClick() {
  screen_.Pay(productId);
}

}  // namespace orbit
