/*
 * Shows one skin in detail and sends the requests to buy, equip or strengthen it. SetDataAndOpen
 * fixes the skin, its goods row, state name and origin; Redraw then draws name and preview, and
 * UpdateData the currencies, buttons, prices and attribute lists from them. The click handlers
 * check what they can locally before sending. Answers arrive as events subscribed while the screen
 * is shown: they close it, refresh it or allow the next purchase.
 */
#include "orbit/ui/shop/UISkinInfo.hpp"

#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/ItemData.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UITipsDesc.hpp"
#include "orbit/ui/shop/SkinPreview.hpp"
#include "orbit/ui/shop/UIShop.hpp"
#include "orbit/ui/shop/UIShopBuy.hpp"
#include "orbit/ui/shop/UISkinReset.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

using common::eItemState;

// rows_ bundles what the pooled rows need, and each row's data holds a pointer to it, so it has to
// live as long as those rows. The host handlers are in place before the screen is registered.
UISkinInfo::UISkinInfo(UIManager& manager, LEventDispatcher& dispatcher, NetManager& net,
                       const DataUtil& data, const Texts& texts, const PlayerManager& player,
                       const ItemManager& items, UITipsDesc& tips, UIShop& shop, UISkinReset& reset,
                       Services host)
    : UIBase(manager, std::string(kScreenId)),
      dispatcher_(dispatcher),
      net_(net),
      data_(data),
      texts_(texts),
      player_(player),
      items_(items),
      shop_(shop),
      reset_(reset),
      host_(host),
      rows_{data, texts, tips} {
  HostHandler("BuyEvent", &UISkinInfo::BuyEvent);
  HostHandler("EquipEvent", &UISkinInfo::EquipEvent);
  HostHandler("ChangeEvent", &UISkinInfo::ChangeEvent);
  HostHandler("StrengthEvent", &UISkinInfo::StrengthEvent);
  HostHandler("ResetEvent", &UISkinInfo::ResetEvent);
  HostHandler("goUIShare", &UISkinInfo::goUIShare);
  HostHandler("Close", &UISkinInfo::Close);
  ui.Register(*this);
}

// All fields are set before the screen opens or redraws, since drawing reads only them. The goods
// row is found through the equipment row, so an unknown id leaves both absent. The state name is
// copied, so the caller's text need not outlive the call. An origin other than 1 is stored as 0.
void UISkinInfo::SetDataAndOpen(uint32_t equipmentId, std::string_view stateName, int origin) {
  equipId_ = equipmentId;
  const EquipRow* equip = Equip();
  goods_ = equip == nullptr ? nullptr : FindRow<ShopGoodsRow>(equip->uiShopItemId);
  stateName_.assign(stateName);
  origin_ = origin == 1 ? 1 : 0;
  OpenOrRedraw();
}

const EquipRow* UISkinInfo::Equip() const {
  return data_.GetEquipData(equipId_);
}

// Null when the inventory does not hold the skin. The handlers look it up at each click, so grid
// position and level are the current ones.
const ItemData* UISkinInfo::Record() const {
  return items_.GetItem(equipId_);
}

// Decided by the goods row alone, so a skin without one shows its icon.
bool UISkinInfo::HasModel() const {
  return goods_ != nullptr && goods_->uiIsAnimation == 1;
}

void UISkinInfo::Create() {
  Init(Layout<UISkinInfo>{
      {"Text",
       {Bind(&UISkinInfo::nameText, "Name"), Bind(&UISkinInfo::goldText, "Gold"),
        Bind(&UISkinInfo::diamondText, "Diamond"),
        Bind(&UISkinInfo::strengthPrice, "OwnedGroup|StrengthBtn|Price"),
        Bind(&UISkinInfo::unlockText, "UnlockGroup|UnlockText"),
        Bind(&UISkinInfo::unlockPrice, "UnlockGroup|Price|Value"),
        Bind(&UISkinInfo::buyPrice, "BuyBtn|Price")}},
      {"Image", {Bind(&UISkinInfo::icon, "Preview|Icon")}},
      {"Widget",
       {Bind(&UISkinInfo::holder, "Preview|Holder"), Bind(&UISkinInfo::skillSection, "SkillItem"),
        Bind(&UISkinInfo::ownedGroup, "OwnedGroup"), Bind(&UISkinInfo::unlockGroup, "UnlockGroup"),
        Bind(&UISkinInfo::unlockPriceGroup, "UnlockGroup|Price"),
        Bind(&UISkinInfo::buyButton, "BuyBtn"), Bind(&UISkinInfo::equipButton, "EquipBtn"),
        Bind(&UISkinInfo::changeButton, "ChangeBtn"), Bind(&UISkinInfo::resetButton, "ResetBtn")}},
      {"Text_Language",
       {Bind(&UISkinInfo::baseTitle, "BaseItem|Title", "UI_SkinAttr_BaseItem_shuxing"),
        Bind(&UISkinInfo::addTitle, "AddItem|Title", "UI_SkinAttr_AddItem_shuxing"),
        Bind(&UISkinInfo::skillTitle, "SkillItem|Title", "UI_SkinAttr_SkillItem_shuxing"),
        Bind(&UISkinInfo::contactTitle, "ContactItem|Title", "UI_SkinAttr_ContactItem_shuxing"),
        Bind(&UISkinInfo::buyLabel, "BuyBtn|Text", "UI_SkinAttr_BuyBtn_Text"),
        Bind(&UISkinInfo::strengthLabel, "OwnedGroup|StrengthBtn|Text",
             "UI_SkinAttr_StrengthBtn_Text"),
        Bind(&UISkinInfo::equipLabel, "EquipBtn|Text", "UI_SkinAttr_EquipBtn_Text"),
        Bind(&UISkinInfo::changeLabel, "ChangeBtn|Text", "UI_SkinAttr_ChangeBtn_Text"),
        Bind(&UISkinInfo::resetLabel, "ResetBtn|Text", "UI_SkinAttr_Reset_Text")}}});
  // Each pool takes its first row as template, hidden; the rows shown are its clones.
  struct PoolSpec {
    std::string_view key;
    std::string_view path;
    PoolItemClass itemClass;
  };
  // The keys tie each pool to its row class; DrawLists fills the pools by the same keys and must
  // pass the row data that class expects.
  for (const PoolSpec& pool :
       {PoolSpec{kBasePool, "BaseItem|Grid|Item", PoolItemClassOf<SkinInfoItem>},
        PoolSpec{kAttrPool, "AddItem|Grid|Item", PoolItemClassOf<SkillInfoItem>},
        PoolSpec{kSkillPool, "SkillItem|Grid|Item", PoolItemClassOf<SkillItem>}}) {
    gui::GameObject itemTemplate = ui.Helper().GetObject(gameObject, pool.path);
    itemTemplate.SetActive(false);
    ui.SetItemList(pool.key, itemTemplate, pool.itemClass);
  }
}

// The event fired here with true is matched by the false in OnHide, so both have to stay paired
// for its listeners.
void UISkinInfo::Reset() {
  dispatcher_.Fire("UIPlayerAttr_OpenOrClose", true);
  Subscribe();
  Redraw();
}

void UISkinInfo::Redraw() {
  const EquipRow* equip = Equip();
  nameText.SetText(equip == nullptr ? std::string_view() : texts_.GetText(equip->Name));
  DrawPreview();
  UpdateData();
}

void UISkinInfo::Subscribe() {
  whileShown.Add(dispatcher_.On<&UISkinInfo::OnEqpSucceed>("SkinManager_EqpSucceed", this));
  whileShown.Add(dispatcher_.On<&UISkinInfo::OnStrengthened>("EquipStrengthen_Success", this));
  whileShown.Add(dispatcher_.On<&UISkinInfo::OnShareShown>("UISharePanel_OpenOrClose", this));
  whileShown.Add(dispatcher_.On<&UISkinInfo::OnShopResult>(
      MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, this));
}

// Dropping the pending purchase here keeps an unanswered request from blocking the buy button at
// the next showing.
void UISkinInfo::OnHide() {
  dispatcher_.Fire("UIPlayerAttr_OpenOrClose", false);
  buyPending_ = false;
}

void UISkinInfo::DrawPreview() {
  // The holder is shown only for a skin with a model.
  const EquipRow* equip = Equip();
  bool model = HasModel() && equip != nullptr;
  icon.SetActive(!model);
  holder.SetActive(model);
  DrawSkinPreview(host_.gui, equip, model, icon, holder);
}

// Every call overwrites scratch_, so text being built there must be set before the next number is
// written.
void UISkinInfo::SetNumber(gui::Text text, int64_t value) {
  scratch_.clear();
  AppendInteger(scratch_, value);
  text.SetText(scratch_);
}

// Redraws what depends on currency, level and state, without touching name or preview. Level and
// balances are read fresh, but the state is the one given at opening.
void UISkinInfo::UpdateData() {
  if (IsNil(gameObject)) return;
  resetButton.SetActive(false);
  SetNumber(goldText, player_.GetGold());
  SetNumber(diamondText, player_.GetDiamond());

  // A name that matches no state leaves the optional empty; every comparison below is then false
  // and all the state groups stay hidden.
  std::optional<eItemState> state = common::ItemStateFromStr(stateName_);
  bool owned = state == eItemState::Have || state == eItemState::Used;
  // Buying and unlocking need a goods row; a skin sold nowhere shows neither.
  bool sold = goods_ != nullptr;
  ownedGroup.SetActive(owned);
  unlockGroup.SetActive(state == eItemState::Unlock && sold);
  buyButton.SetActive(state == eItemState::None && sold);
  equipButton.SetActive(state == eItemState::Have);
  // Changing is offered only for the skin in use, and only when the screen was not opened from the
  // shop, where another skin can be picked directly.
  changeButton.SetActive(state == eItemState::Used && origin_ == 0);

  uint32_t level = items_.GetItemLv(equipId_);
  if (state == eItemState::Unlock && sold) {
    // Only goods locked by purchase show a price beside the unlock text; for other lock types the
    // price group is hidden.
    bool bought = goods_->uiLockType == common::LockType_Bought;
    unlockPriceGroup.SetActive(bought);
    if (bought) {
      SetNumber(unlockPrice, goods_->uiItemPrice);
      SetNumber(buyPrice, goods_->uiItemPrice);
    }
    scratch_.clear();
    shop_.AppendUnlockText(scratch_, *goods_);
    unlockText.SetText(scratch_);
  } else if (state == eItemState::None && sold) {
    SetNumber(buyPrice, goods_->uiItemPrice);
  } else if (owned) {
    // The button was switched off at the top, so only an owned skin above level 0 can show it.
    resetButton.SetActive(level > 0);
    const EquipStrengthenRow* strengthen = data_.GetSkinStrengthData(equipId_, level);
    // A level past the strengthening table is the top: nothing more to pay for.
    SetNumber(strengthPrice, strengthen == nullptr ? 0 : strengthen->uiUpgrade);
  }
  // The lists do not depend on the state, so a locked or unsold skin shows its attributes too.
  if (const EquipRow* equip = Equip()) DrawLists(*equip, level);
}

// Rebuilds the three lists from the table row and hands each to its pool. Each vector is cleared
// first, so no rows of the previous skin remain.
void UISkinInfo::DrawLists(const EquipRow& equip, uint32_t level) {
  baseRows_.clear();
  // The list opens with a row that has no attribute pair, only the skin and its level; it is there
  // even when the skin has no base attributes.
  baseRows_.push_back({&rows_, equip.Id, std::nullopt, std::nullopt, level});
  if (!equip.baseAttr.IsNone()) {
    AttrPairs growth(equip.growthAttr.text);
    size_t growthCount = equip.growthAttr.IsNone() ? 0 : growth.size();
    size_t position = 0;
    for (AttrPair base : AttrPairs(equip.baseAttr.text)) {
      std::optional<AttrPair> grows;
      // Growth is matched to base by position, not by attribute id, so the order of both cells
      // matters. With two base pairs and one growth pair, the first attribute grows, the second
      // gets no growth, and the list has three rows.
      if (position < growthCount) grows = growth[position];
      baseRows_.push_back({&rows_, equip.Id, base, grows, level});
      ++position;
    }
  }
  ui.UpdateItemList(kBasePool, baseRows_);

  attrRows_.clear();
  if (!equip.addAttr.IsNone()) {
    for (AttrPair attr : AttrPairs(equip.addAttr.text)) {
      const AttrIdRow* row = data_.GetAttr(attr.id);
      // Attributes missing from the table or not marked for display are left out.
      if (row != nullptr && row->IsDisplay == 1) attrRows_.push_back({&rows_, attr});
    }
  }
  ui.UpdateItemList(kAttrPool, attrRows_);

  skillRows_.clear();
  for (std::string_view skill : IdList(equip.skill.text)) skillRows_.push_back({&rows_, skill});
  // Without skills the whole section disappears, title included; the pool is still updated with
  // the empty list.
  skillSection.SetActive(!skillRows_.empty());
  ui.UpdateItemList(kSkillPool, skillRows_);
}

// Asks for the purchase of the stored goods row. The checks run from missing goods through a
// pending request to the balance, so a repeated click during a purchase opens no dialog.
void UISkinInfo::BuyEvent() {
  if (goods_ == nullptr) {
    host_.log.Print("SkinInfo: skin " + std::to_string(equipId_) + " is sold nowhere");
    return;
  }
  if (buyPending_) return;  // one purchase at a time: the answer or hiding clears it
  // A balance equal to the price is enough: 300 diamonds buy a skin for 300, while 299 bring up
  // the dialog that offers the share screen.
  if (player_.GetDiamond() < static_cast<uint32_t>(goods_->uiItemPrice)) {
    // The callback holds the screen manager rather than this screen, so it needs nothing of this
    // object when the player confirms.
    UIManager& screens = ui;
    host_.gui.ShowDailogByScript(
        texts_.GetText("UIShopBuy_NoDiamondTips"), texts_.GetText("UIShopBuy_GetDiamond"),
        texts_.GetText("ConfirmBoxData_Cancel"), [&screens] { screens.Open("Menu/UI_Share"); });
    return;
  }
  // Raised only once the request is certain to go out; the refusals above leave it down, so the
  // player can try again at once.
  buyPending_ = true;
  UIShopBuy::SendPurchase(net_, *goods_);
}

// The request names the item by its grid position, which only an inventory record can supply. The
// screen itself changes nothing here and waits for the success event.
void UISkinInfo::EquipEvent() {
  const ItemData* record = Record();
  if (record == nullptr) {
    host_.log.Print("itemError");
    return;
  }
  net_.Send(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM, C2LRequestMoveItem{record->itemGrid});
}

void UISkinInfo::ChangeEvent() {
  const EquipRow* equip = Equip();
  if (equip == nullptr) return;
  // The count covers all owned skins of this kind, the current one included, so changing needs at
  // least 2. A missing count is taken as 0 and leads to the notice.
  std::optional<size_t> owned = items_.GetItemNum(equip->EquipType);
  if (owned.value_or(0) > 1) {
    // A skin sold nowhere changes within the shop of its kind.
    int shopId = goods_ != nullptr ? goods_->uiShopId
                 : equip->EquipType == static_cast<int32_t>(common::eItemType::Weapon)
                     ? UIShop::TabType::Shop_2
                     : UIShop::TabType::Shop_1;
    // This screen is closed before the shop opens on the tab chosen above.
    Close();
    shop_.SetDataAndOpen(shopId);
  } else {
    ShowNotice(host_.floatTextMgr, texts_.GetText("SkinInfo_NoMoreSkin"));
  }
}

void UISkinInfo::StrengthEvent() {
  // A skin counted as owned by its lock before the inventory holds it has no record and no grid
  // position to name: nothing is sent, as for equipping.
  const ItemData* record = Record();
  if (record == nullptr) {
    host_.log.Print("itemError");
    return;
  }
  // The cost row is chosen by the record's present level, so it holds the price of the next step.
  const EquipStrengthenRow* strengthen = data_.GetSkinStrengthData(equipId_, record->itemLv);
  if (strengthen == nullptr) {
    // A level past the table is the top level.
    ShowNotice(host_.floatTextMgr, texts_.GetText("SkinInfo_EquipStrengthen_LevelLimit"));
    return;
  }
  // Gold equal to the cost passes: with a cost of 500, 500 is sent and 499 brings the notice.
  if (player_.GetGold() < static_cast<uint32_t>(strengthen->uiUpgrade)) {
    ShowNotice(host_.floatTextMgr, texts_.GetText("SkinInfo_EquipStrengthen_GoldLess"));
    return;
  }
  net_.Send(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
            C2LRequestEquipStrengthen{common::StrengthenType_Strengthen, record->itemGrid});
}

// Only hands over the skin's id; no request is sent from here.
void UISkinInfo::ResetEvent() {
  reset_.CreateUI(equipId_);
}

void UISkinInfo::goUIShare() {
  ui.Open("Menu/UI_Share");
}

// The stored state name is not derived again, so a redraw would still offer the buttons of the old
// state; closing avoids that.
void UISkinInfo::OnEqpSucceed() {
  Close();
}

// Reads the new level and gold, which changes the attribute rows, the next cost and possibly the
// reset button.
void UISkinInfo::OnStrengthened() {
  UpdateData();
}

// Hides the model while the share panel is shown. When that panel goes, the holder returns only
// for a skin that has a model; the icon is not touched.
void UISkinInfo::OnShareShown(const bool& shown) {
  holder.SetActive(!shown && HasModel());
}

// Runs on any shop answer without examining it. Closing after a successful purchase is left to
// OnEqpSucceed, so a refused one leaves the screen open for another try.
void UISkinInfo::OnShopResult() {
  buyPending_ = false;
}

}  // namespace orbit
