/*
 * Derives the shop state of a goods row from its lock type, the inventory and the player's level
 * or tier, and orders the two goods lists held by DataUtil by that state. No state is kept between
 * calls: each sort asks GetItemState again for each row. OnInventoryApplied is the path from the
 * inventory to the shop screen. The three message handlers, subscribed in the constructor, turn
 * server answers into notices and dispatcher events, with ServerError supplying the text for a
 * result code.
 */
#include "orbit/data/SkinManager.hpp"

#include <algorithm>
#include <string>

#include "orbit/common/ResultEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/config/ServerError.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/ShopRedraw.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

using namespace common;

namespace {

// Returns the first row in table order whose threshold equals `param` exactly, so a threshold
// already passed does not match. The parameter is widened to 64 bits so that a negative one cannot
// equal a large unsigned value: -1 stays -1 and does not match 4294967295.
const ShopGoodsRow* FindUnlock(eLockType lockType, uint32_t param) {
  for (const ShopGoodsRow& row : cfg_shopgoods()) {
    if (row.uiLockType == lockType && static_cast<int64_t>(row.uiLockParam) == param) return &row;
  }
  return nullptr;
}

// The player's level or tier below a goods row's threshold.
bool Below(uint32_t held, int32_t threshold) {
  // Both sides are compared as signed 64-bit values; in a plain mixed comparison a threshold of -1
  // would turn into 4294967295 and put every lower level below it. Reaching the threshold is
  // enough: 10 against 10 is not below.
  return static_cast<int64_t>(held) < threshold;
}

// An absent state equals neither value, so it lands in the last group together with None and
// Unlock.
int32_t SortGroup(std::optional<eItemState> state) {
  if (state == eItemState::Used) return 0;
  if (state == eItemState::Have) return 1;
  return 2;
}

}  // namespace

SkinManager::SkinManager(LEventDispatcher& dispatcher, DataUtil& data, const Texts& texts,
                         const PlayerManager& player, ItemManager& items, const ServerError& errors,
                         ShopRedraw& shop, Services host)
    : dispatcher_(dispatcher),
      data_(data),
      texts_(texts),
      player_(player),
      items_(items),
      errors_(errors),
      host_(host),
      shop_(shop) {
  // The dispatcher is given `this`, so the manager must stay at one address while subscribed; the
  // deleted copy operations keep to that.
  subscriptions_.Add(dispatcher_.On<&SkinManager::OnHandleShopResult>(
      MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, this));
  subscriptions_.Add(dispatcher_.On<&SkinManager::OnMoveItemResult>(
      MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, this));
  subscriptions_.Add(dispatcher_.On<&SkinManager::OnEquipStrengthen>(
      MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, this));
}

std::optional<eItemState> SkinManager::GetItemState(const ShopGoodsRow& goods) const {
  // An inventory record decides the state under each known lock type; level and tier count only
  // for goods the player does not hold.
  const ItemData* owned = items_.GetItem(static_cast<uint32_t>(goods.uiItemId));
  switch (goods.uiLockType) {
    case LockType_Granted:
      if (owned != nullptr) return owned->itemStateType;
      NoticeKey("SkinManager_ItemNone");
      return std::nullopt;
    case LockType_Level:
      if (owned != nullptr) return owned->itemStateType;
      // `Unlock` here means still locked. With a threshold of 10, level 9 gives Unlock and level
      // 10 gives Have, even though the inventory has no record of the item.
      return Below(player_.GetLv(), goods.uiLockParam) ? eItemState::Unlock : eItemState::Have;
    case LockType_Tier:
      if (owned != nullptr) return owned->itemStateType;
      return Below(player_.GetsegMent(), goods.uiLockParam) ? eItemState::Unlock : eItemState::Have;
    case LockType_Bought:
      if (owned != nullptr) return owned->itemStateType;
      // Bought goods are measured against uiLevelLimit, not uiLockParam. Reaching the level gives
      // None rather than Have, because the item still has to be bought.
      return Below(player_.GetLv(), goods.uiLevelLimit) ? eItemState::Unlock : eItemState::None;
    default:
      return std::nullopt;
  }
}

void SkinManager::ShopSort() {
  SortShop(data_.shopData1);
  SortShop(data_.shopData2);
}

// "Used" first, then "Have", then the rest, each by uiSort. Equal uiSort values are ordered by
// goods id, so the order is the same on every run.
void SkinManager::SortShop(std::vector<const ShopGoodsRow*>& list) {
  scratch_.clear();
  // The group is worked out once per row before sorting, so the comparison reads plain numbers and
  // GetItemState, which can show a notice, is not run again for each comparison.
  for (const ShopGoodsRow* row : list) {
    scratch_.push_back({SortGroup(GetItemState(*row)), row->uiSort, row->uiShopItemId, row});
  }
  // As (group, uiSort, id), the rows (2,1,7), (0,5,3), (1,2,9), (1,2,4) come out with ids 3, 4, 9,
  // 7.
  std::sort(scratch_.begin(), scratch_.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.sort != b.sort) return a.sort < b.sort;
    return a.id < b.id;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = scratch_[i].row;
}

const ShopGoodsRow* SkinManager::GetUnlockItemByLv(uint32_t level) {
  return FindUnlock(LockType_Level, level);
}

const ShopGoodsRow* SkinManager::GetUnlockItemByRank(uint32_t tier) {
  return FindUnlock(LockType_Tier, tier);
}

uint32_t SkinManager::HighestUnlockLevel() {
  // Starting from 0 gives 0 when no row has a level lock, and keeps the cast below from ever
  // seeing a negative number.
  int32_t highest = 0;
  for (const ShopGoodsRow& row : cfg_shopgoods()) {
    if (row.uiLockType == LockType_Level) highest = std::max(highest, row.uiLockParam);
  }
  return static_cast<uint32_t>(highest);
}

void SkinManager::OnInventoryApplied() {
  // The sort comes first, so that the redraw finds the lists in their new order.
  ShopSort();
  shop_.UpdateUI();
}

void SkinManager::OnHandleShopResult(const L2CAckHandleShopResult& msg) {
  if (msg.result != ShopResult_Success) {
    NoticeResult(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, msg.result);
    return;
  }
  NoticeKey("SkinManager_BuyItemSucceed");
  // A purchase fires the same event as a successful equip, so subscribers cannot tell the two
  // apart by it.
  dispatcher_.Fire("SkinManager_EqpSucceed", true);
}

void SkinManager::OnMoveItemResult(const L2CAckMoveItemResult& msg) {
  if (msg.result != MoveItemResult_Success && msg.result != MoveItemResult_Done) {
    NoticeResult(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, msg.result);
    return;
  }
  NoticeKey("SkinManager_EqpSucceed");
  dispatcher_.Fire("SkinManager_EqpSucceed", true);
}

void SkinManager::OnEquipStrengthen(const L2CAckEquipStrengthen& msg) {
  // Unlike the other two handlers, this one looks up a result notice for success as well; the
  // event only comes in addition, and before the notice.
  if (msg.result == StrengthenResult_Success || msg.result == StrengthenResult_Reset) {
    dispatcher_.Fire("EquipStrengthen_Success");
  }
  NoticeResult(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, msg.result);
}

void SkinManager::Notice(std::string_view text) const {
  ShowNotice(host_.floatTextMgr, text);
}

void SkinManager::NoticeKey(TextKey key) const {
  Notice(texts_.GetText(key));
}

// A code without a result text shows no notice; the log says which answer and code it was.
void SkinManager::NoticeResult(MsgEnum answer, uint32_t code) const {
  if (auto text = errors_.Get(answer, code)) {
    Notice(*text);
    return;
  }
  std::string line = "No result text for msg ";
  AppendUnsigned(line, ToWire(answer));
  line += " result ";
  AppendUnsigned(line, code);
  host_.log.Print(line);
}

}  // namespace orbit
