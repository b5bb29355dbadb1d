/*
 * Shows what a free and a paid reset of one strengthened skin give back, and sends the one chosen.
 * CreateUI stores the skin's id and opens the panel; Reset subscribes to the outcome and Redraw
 * fills in the texts. Both buttons go through Target, which turns the id into an inventory grid
 * position, and then through Send. The paid path also holds spendPending_ from sending until the
 * strengthening answer arrives or the panel hides, while the success event closes the panel.
 */
#include "orbit/ui/shop/UISkinReset.hpp"

#include <cmath>

#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/ConfigData.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/ItemData.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISkinReset::UISkinReset(UIManager& manager, LEventDispatcher& dispatcher, NetManager& net,
                         const DataUtil& data, const Texts& texts, const PlayerManager& player,
                         const ItemManager& items, Services host)
    : UIBase(manager, std::string(kScreenId)),
      dispatcher_(dispatcher),
      net_(net),
      data_(data),
      texts_(texts),
      player_(player),
      items_(items),
      host_(host) {
  HostHandler("FreeResetEvent", &UISkinReset::FreeResetEvent);
  HostHandler("SpendResetEvent", &UISkinReset::SpendResetEvent);
  HostHandler("Close", &UISkinReset::Close);
  ui.Register(*this);
}

void UISkinReset::CreateUI(uint32_t equipmentId) {
  // The id has to be stored before opening, because Redraw, Target and both buttons read it from
  // equipId_.
  equipId_ = equipmentId;
  OpenOrRedraw(true);
}

void UISkinReset::Create() {
  Init(Layout<UISkinReset>{
      {"Text_Language",
       {Bind(&UISkinReset::title, "Title", "UI_SkinReset_Title_name"),
        Bind(&UISkinReset::freeLabel, "FreeBtn|Text", "UI_SkinReset_FreeResetBtn_Text"),
        Bind(&UISkinReset::payLabel, "PayBtn|Text", "UI_SkinReset_PayResetBtn_Text"),
        Bind(&UISkinReset::tips, "Tips", "SkinInfo_EquipStrengthen_ResetTips")}},
      {"Text",
       {Bind(&UISkinReset::payPrice, "PayBtn|Price"), Bind(&UISkinReset::freeTip, "FreeBtn|Tip"),
        Bind(&UISkinReset::payTip, "PayBtn|Tip")}}});
}

void UISkinReset::Reset() {
  whileShown.Add(dispatcher_.On<&UISkinReset::OnStrengthened>("EquipStrengthen_Success", this));
  whileShown.Add(dispatcher_.On<&UISkinReset::OnStrengthenAnswer>(
      MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, this));
  Redraw();
}

void UISkinReset::Redraw() {
  constexpr SkinResetConfig config = ConfigData::skinReset;
  const EquipStrengthenRow* row = data_.GetSkinStrengthData(equipId_, items_.GetItemLv(equipId_));
  // A level past the strengthening table returns nothing here (and the buttons send nothing).
  double amount = row == nullptr ? 0 : row->uiReset;
  // The helpers append to the shared scratch_ buffer, so it is cleared before each text; otherwise
  // the price would run into the tips.
  scratch_.clear();
  AppendInteger(scratch_, config.spendMoney);
  payPrice.SetText(scratch_);
  std::string_view format = texts_.GetText("SkinInfo_EquipStrengthen_ResetReturnTips");
  scratch_.clear();
  // The format takes the share as a percentage and the amount rounded up: with a uiReset of 101
  // and a share of 0.5 it gets 50 and 51, from 50.5.
  AppendText(scratch_, format, {config.freeReset * 100, std::ceil(amount * config.freeReset)});
  freeTip.SetText(scratch_);
  scratch_.clear();
  AppendText(scratch_, format, {config.spendReset * 100, std::ceil(amount * config.spendReset)});
  payTip.SetText(scratch_);
}

void UISkinReset::OnHide() {
  // Without this, a panel hidden before its answer came would reopen with the paid button still
  // blocked.
  spendPending_ = false;
}

// Looks the record up at each press rather than keeping it from the last draw, and writes grid
// only when it returns true, so callers must not use grid after a false.
bool UISkinReset::Target(uint16_t& grid) const {
  const ItemData* record = items_.GetItem(equipId_);
  if (record == nullptr) {
    host_.log.Print("itemError");
    return false;
  }
  if (data_.GetSkinStrengthData(equipId_, record->itemLv) == nullptr) {
    host_.log.Print("SkinReset: level " + std::to_string(record->itemLv) +
                    " is past the strengthening table");
    return false;
  }
  grid = record->itemGrid;
  return true;
}

void UISkinReset::Send(common::eStrengthenType type, uint16_t grid) {
  net_.Send(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN, C2LRequestEquipStrengthen{type, grid});
}

void UISkinReset::FreeResetEvent() {
  uint16_t grid = 0;
  if (Target(grid)) Send(common::StrengthenType_FreeReset, grid);
}

void UISkinReset::SpendResetEvent() {
  if (spendPending_) return;  // one paid reset at a time: the answer or hiding clears it
  if (player_.GetDiamond() <= static_cast<uint32_t>(ConfigData::skinReset.spendMoney)) {
    ShowNotice(host_.hudTextMgr, texts_.GetText("UIShopBuy_NoDiamondTips"));
    return;
  }
  uint16_t grid = 0;
  // A failed lookup returns before the pending mark is set: nothing was sent, so no answer would
  // come to clear it.
  if (!Target(grid)) return;
  spendPending_ = true;
  Send(common::StrengthenType_PaidReset, grid);
}

void UISkinReset::OnStrengthened() {
  Close();
}

void UISkinReset::OnStrengthenAnswer() {
  // Tied to the answer message and not to the success event, so clearing the mark does not depend
  // on the reset having succeeded.
  spendPending_ = false;
}

}  // namespace orbit
