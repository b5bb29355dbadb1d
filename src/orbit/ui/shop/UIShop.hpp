#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class DataUtil;
class ItemManager;
class LEventDispatcher;
class PlayerManager;
class SkinManager;
class Texts;
class UIShopBuy;
class UISkinInfo;
struct ShopGoodsRow;

// The skin shop: planet skins on tab 1, missile skins on tab 2, in the order the skin manager
// keeps (in use, owned, the rest). A row opens the skin details. The inventory redraws an open,
// visible shop after every inventory message (through ShopScreen).
class UIShop final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_Skin";
  struct TabType {
    static constexpr int Shop_1 = 1;
    static constexpr int Shop_2 = 2;
  };

  // The skin details and the buy panel are only stored here: they may be constructed later.
  UIShop(UIManager& ui, LEventDispatcher& dispatcher, DataUtil& data, const Texts& texts,
         const PlayerManager& player, const ItemManager& items, SkinManager& skins,
         UISkinInfo& skinInfo, UIShopBuy& buy);

  // Makes the shop (1 or 2) current and opens the screen.
  void SetDataAndOpen(int shopId);
  // Redraws tabs, currencies and list, only while the shop's tree exists and is visible.
  void UpdateUI();
  void Shop_1();
  void Shop_2();
  void goUIShare();

  void Create() override;
  void Reset() override;
  void OnHide() override;
  void Redraw() override { UpdateUI(); }

  // The texts shared with the skin details and the buy panel, resolved once at load: by state
  // name, and the unlock format by lock type (empty for a state or lock type without one).
  std::string_view StateText(std::string_view stateName) const;
  std::string_view UnlockFormat(int32_t lockType) const;
  // The unlock text of a goods row: its lock type's format filled with its level, tier name or
  // level limit.
  void AppendUnlockText(std::string& out, const ShopGoodsRow& goods) const;
  int CurrentTab() const { return tab_; }
  const std::vector<const ShopGoodsRow*>& Goods(int shopId) const;

  DataUtil& Data() const { return data_; }
  const Texts& GetTexts() const { return texts_; }
  const ItemManager& Items() const { return items_; }
  const SkinManager& Skins() const { return skins_; }
  UISkinInfo& SkinInfo() const { return skinInfo_; }

  UIImage tab1Image;
  UIImage tab2Image;
  UIText tab1Title;
  UIText tab2Title;
  gui::Text diamondText;
  gui::Text goldText;
  ListView list;

 private:
  void DrawTabs();
  void DrawCurrencies();

  LEventDispatcher& dispatcher_;
  DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  const ItemManager& items_;
  SkinManager& skins_;
  UISkinInfo& skinInfo_;
  UIShopBuy& buy_;
  int tab_ = TabType::Shop_1;
  // Resolved at load: views of the tables' texts, which outlive every screen.
  std::array<std::string_view, 4> stateTexts_;  // "Unlock", "None", "Have", "Used"
  std::string_view unlockLevel_;                // lock type 10
  std::string_view unlockRank_;                 // lock type 11
  std::string_view buyLevel_;                   // lock type 100
  std::string number_;                          // scratch for the currency texts
  Layout<UIShop> layout_;                       // made at the first Create
};

}  // namespace orbit
