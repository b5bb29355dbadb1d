#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class DataUtil;
class LEventDispatcher;
class NetManager;
class PlayerManager;
class SkinManager;
class Texts;
class UIShop;
struct ShopGoodsRow;

// The shop's buy panel: buys one goods row directly. It is a page of the shop's tree, hidden
// until a goods row is handed to it (ShowGoods); it draws at every showing and hides again once
// the purchase succeeds or the shop is shown anew.
class UIShopBuy final : public UIBase {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    NoticeTextMgr& floatTextMgr;
    UGuiManager& gui;
  };

  UIShopBuy(UIManager& ui, LEventDispatcher& dispatcher, NetManager& net, const DataUtil& data,
            const Texts& texts, const PlayerManager& player, const SkinManager& skins,
            const UIShop& shop, Services host);

  // Hands the panel a goods row and shows it (drawn again if it is shown already). Only a screen
  // of the shop's group may call it, and only while the shop is shown: no screen does today, since
  // the shop's rows open the skin details, where skins are bought. A call while the shop is
  // hidden or not built draws nothing, and the shop's next showing hides the panel. `goods` is a
  // row of the compiled goods table (the panel keeps a pointer to it).
  void ShowGoods(const ShopGoodsRow& goods);
  void UpdateUI();
  void ClickEvent();
  // Hides the panel's object.
  void Close() override;
  bool Pending() const { return pending_; }
  // The purchase request of one goods row (the skin details buy through it too).
  static void SendPurchase(NetManager& net, const ShopGoodsRow& goods);

  void Create() override;
  void Reset() override;
  void OnHide() override;

  UIText skinTips;
  UIText buyLabel;
  gui::Text stateText;
  gui::Text nameText;
  gui::Text priceText;
  UIImage icon;
  gui::GameObject holder;

 private:
  void OnShopResult();
  void OnBought();

  LEventDispatcher& dispatcher_;
  NetManager& net_;
  const DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  const SkinManager& skins_;
  const UIShop& shop_;
  Services host_;
  const ShopGoodsRow* goods_ = nullptr;
  std::string stateName_;
  std::string scratch_;
  bool pending_ = false;  // a purchase sent and not answered yet
};

}  // namespace orbit
