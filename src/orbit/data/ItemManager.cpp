/*
 * Applies the login server's item messages to the local inventory and answers lookups from it.
 * Both handlers end in Apply, which finds or creates the record of each entry, has Write fill it,
 * and lists the item if byId_ does not hold it yet. A full message empties the lists and byId_
 * first, while a partial one updates or adds. The lists and byId_ must be cleared together,
 * because presence in byId_ is what keeps an item from being listed twice.
 */
#include "orbit/data/ItemManager.hpp"

#include "orbit/common/Constants.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

using common::eItemState;
using common::eItemType;

ItemManager::ItemManager(LEventDispatcher& dispatcher, const DataUtil& data, SkinManager& skins)
    : dispatcher_(dispatcher), data_(data), skins_(skins) {
  subscriptions_.Add(
      dispatcher_.On<&ItemManager::UpdateItemAll>(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO, this));
  subscriptions_.Add(
      dispatcher_.On<&ItemManager::updateItemInfo>(MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM, this));
}

void ItemManager::UpdateItemAll(const L2CSendItemInfo& msg) {
  // Without this, items absent from the full message would still count as held.
  ClearItemData();
  Apply(msg.sItemInfoVec);
}

void ItemManager::updateItemInfo(const L2CNotifyUpdateItem& msg) {
  Apply(msg.sItemInfoVec);
}

void ItemManager::Apply(std::span<const stItemInfo> entries) {
  for (const stItemInfo& entry : entries) {
    if (entry.m_uiItemId == 0) continue;
    auto [slot, fresh] = recordOf_.try_emplace(entry.m_uiItemId, nullptr);
    // A deque leaves its elements in place when it grows at the end, so pointers stored earlier
    // stay valid.
    if (fresh) slot->second = &records_.emplace_back();
    ItemData& item = *slot->second;
    Write(item, entry);
    if (!byId_.emplace(item.itemID, &item).second) continue;  // held already: updated in place
    all_.push_back(&item);
    if (item.type == static_cast<int32_t>(eItemType::Clothes)) clothes_.push_back(&item);
    if (item.type == static_cast<int32_t>(eItemType::Weapon)) weapons_.push_back(&item);
  }
  // Called once per message after the last entry, even when there were none, so the lists are
  // complete by then.
  skins_.OnInventoryApplied();
}

void ItemManager::Write(ItemData& item, const stItemInfo& entry) const {
  item.itemID = entry.m_uiItemId;
  item.itemCount = entry.m_uiCount;
  item.itemGrid = entry.m_nGrid;
  item.itemLv = entry.m_uiLevel;
  std::optional<int32_t> equipType = data_.GetItemType(entry.m_uiItemId);
  // The type comes from data_, not from the message; an id without one stays out of both typed
  // lists.
  item.type = equipType.value_or(ItemData::kNoType);
  item.itemType = item.type;
  item.itemStateType =
      item.itemGrid < common::USED_GRID_LIMIT ? eItemState::Used : eItemState::Have;
}

const ItemData* ItemManager::GetItem(uint32_t itemId) const {
  auto found = byId_.find(itemId);
  return found != byId_.end() ? found->second : nullptr;
}

uint32_t ItemManager::GetItemLv(uint32_t itemId) const {
  const ItemData* item = GetItem(itemId);
  // 0 can mean either an item not held or one reported at level 0.
  return item != nullptr ? item->itemLv : 0;
}

std::optional<size_t> ItemManager::GetItemNum(int32_t kind) const {
  switch (kind) {
    case -1:
      return all_.size();
    case static_cast<int32_t>(eItemType::Clothes):
      return clothes_.size();
    case static_cast<int32_t>(eItemType::Weapon):
      return weapons_.size();
    default:
      return std::nullopt;
  }
}

const ItemData* ItemManager::GetItemByTable(std::span<const ItemData* const> list,
                                            uint32_t itemId) {
  for (const ItemData* item : list) {
    if (item->itemID == itemId) return item;
  }
  return nullptr;
}

void ItemManager::ClearItemData() {
  all_.clear();
  clothes_.clear();
  weapons_.clear();
  byId_.clear();  // the records stay where they are: pointers handed out remain valid
}

}  // namespace orbit
