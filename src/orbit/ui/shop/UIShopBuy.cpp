/*
 * Draws one goods row with its state, price and preview, and buys it for diamonds. ShowGoods
 * stores the row, and showing the panel runs Reset, which subscribes to the answers and draws
 * through UpdateUI. ClickEvent checks the balance, raises pending_ and sends the request; a shop
 * result lowers the flag, while the skin manager's success event closes the panel.
 */
#include "orbit/ui/shop/UIShopBuy.hpp"

#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/shop/SkinPreview.hpp"
#include "orbit/ui/shop/UIShop.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UIShopBuy::UIShopBuy(UIManager& manager, LEventDispatcher& dispatcher, NetManager& net,
                     const DataUtil& data, const Texts& texts, const PlayerManager& player,
                     const SkinManager& skins, const UIShop& shop, Services host)
    : UIBase(manager),
      dispatcher_(dispatcher),
      net_(net),
      data_(data),
      texts_(texts),
      player_(player),
      skins_(skins),
      shop_(shop),
      host_(host) {
  HostHandler("ClickEvent", &UIShopBuy::ClickEvent);
  HostHandler("Close", &UIShopBuy::Close);
}

// The row is stored before the object is looked at, because activation draws from goods_. With no
// object built yet, only the pointer changes.
void UIShopBuy::ShowGoods(const ShopGoodsRow& goods) {
  goods_ = &goods;
  if (IsNil(gameObject)) return;
  if (gameObject.ActiveSelf()) {
    UpdateUI();
  } else {
    gameObject.SetActive(true);  // the showing draws it
  }
}

void UIShopBuy::Close() {
  gameObject.SetActive(false);
}

void UIShopBuy::Create() {
  Init(Layout<UIShopBuy>{{"Text_Language",
                          {Bind(&UIShopBuy::skinTips, "SkinTips", "UI_Skin_buyitem_skintips"),
                           Bind(&UIShopBuy::buyLabel, "BuyBtn|Text", "UI_Skin_buyButton_Text")}},
                         {"Text",
                          {Bind(&UIShopBuy::stateText, "State"), Bind(&UIShopBuy::nameText, "Name"),
                           Bind(&UIShopBuy::priceText, "Price")}},
                         {"Image", {Bind(&UIShopBuy::icon, "Icon")}},
                         {"Widget", {Bind(&UIShopBuy::holder, "Holder")}}});
}

void UIShopBuy::Reset() {
  whileShown.Add(
      dispatcher_.On<&UIShopBuy::OnShopResult>(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, this));
  whileShown.Add(dispatcher_.On<&UIShopBuy::OnBought>("SkinManager_EqpSucceed", this));
  UpdateUI();
}

void UIShopBuy::OnHide() {
  pending_ = false;
}

// Derives the state anew at each draw, so the text follows the skin manager. A state that cannot
// be derived passes an empty name to StateText.
void UIShopBuy::UpdateUI() {
  if (goods_ == nullptr || IsNil(gameObject)) return;
  std::optional<common::eItemState> state = skins_.GetItemState(*goods_);
  stateName_ = state ? common::eItemStateStr(*state) : std::string_view();
  stateText.SetText(shop_.StateText(stateName_));
  nameText.SetText(texts_.GetText(goods_->szName));
  scratch_.clear();
  AppendInteger(scratch_, goods_->uiItemPrice);
  priceText.SetText(scratch_);
  const EquipRow* equip = data_.GetEquipData(goods_->uiItemId);
  // A model needs both the animation flag and an equipment row; otherwise the flat icon is
  // switched on.
  bool model = goods_->uiIsAnimation == 1 && equip != nullptr;
  icon.SetActive(!model);
  DrawSkinPreview(host_.gui, equip, model, icon, holder);
}

void UIShopBuy::ClickEvent() {
  if (goods_ == nullptr || pending_) return;
  // Only a balance below the price is refused: at a price of 300, 299 diamonds bring the notice
  // and 300 send the request.
  if (player_.GetDiamond() < static_cast<uint32_t>(goods_->uiItemPrice)) {
    ShowNotice(host_.floatTextMgr, texts_.GetText("UIShopBuy_NoDiamondTips"));
    return;
  }
  pending_ = true;
  SendPurchase(net_, *goods_);
}

// Static, so it touches no pending flag: each caller guards its own repeats. The casts narrow the
// ids, so a shop id must fit 8 bits and a goods row id a signed 16-bit value.
void UIShopBuy::SendPurchase(NetManager& net, const ShopGoodsRow& goods) {
  C2LRequestHandleShop request;
  request.shopId = static_cast<uint8_t>(goods.uiShopId);
  request.itemId = static_cast<int16_t>(goods.uiShopItemId);  // the goods row, not the item
  request.shopType = common::ShopType_Buy;
  request.buyTimes = 1;
  net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP, request);
}

// Runs for a refusal as well as a success, since the result is not examined; it only permits
// another click.
void UIShopBuy::OnShopResult() {
  pending_ = false;
}

void UIShopBuy::OnBought() {
  Close();
}

}  // namespace orbit
