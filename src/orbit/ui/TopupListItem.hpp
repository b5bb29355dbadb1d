#pragma once

#include <string_view>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class UITopup;

// A currency pack: price, amount and icon; pressing it starts the purchase.
class TopupListItem final : public ListViewItemOf<GoldTopupRow, UITopup> {
 public:
  using ListViewItemOf<GoldTopupRow, UITopup>::ListViewItemOf;

  static constexpr const char* kIconAtlas = "Assets/ABRes/UI/Common/Texture/recharge";

  void createUI() override;
  void setData(const GoldTopupRow& row) override;
  void onItemBtnClick();

  gui::Text priceText;
  gui::Text amountText;
  UIImage icon;
  std::string_view productId;
};

}  // namespace orbit
