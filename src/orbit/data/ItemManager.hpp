#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "orbit/data/ItemData.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

class DataUtil;
class SkinManager;
struct L2CNotifyUpdateItem;
struct L2CSendItemInfo;
struct stItemInfo;

// The inventory as the login server reports it: all items, and the planet and missile skins
// among them. A typed record sits in the list of all items and in its typed list at once.
// Each item id has one record for the manager's whole life, so what GetItem and the lists hand
// out never dangles: a full update rebuilds the lists, not the records, and an item no longer
// reported keeps its last values but leaves the lists and GetItem.
class ItemManager {
 public:
  // The skin manager is told after every inventory message; it loads after this manager, which
  // calls it only when a message arrives.
  ItemManager(LEventDispatcher& dispatcher, const DataUtil& data, SkinManager& skins);
  ItemManager(const ItemManager&) = delete;
  ItemManager& operator=(const ItemManager&) = delete;

  void UpdateItemAll(const L2CSendItemInfo& msg);
  void updateItemInfo(const L2CNotifyUpdateItem& msg);

  const ItemData* GetItem(uint32_t itemId) const;
  uint32_t GetItemLv(uint32_t itemId) const;
  // kind -1 all items, 1 planet skins, 0 missile skins; any other kind gives absent.
  std::optional<size_t> GetItemNum(int32_t kind) const;
  static const ItemData* GetItemByTable(std::span<const ItemData* const> list, uint32_t itemId);
  void ClearItemData();

  const std::vector<const ItemData*>& AllItems() const { return all_; }
  const std::vector<const ItemData*>& ClothesItems() const { return clothes_; }
  const std::vector<const ItemData*>& WeaponItems() const { return weapons_; }

 private:
  void Apply(std::span<const stItemInfo> entries);
  void Write(ItemData& item, const stItemInfo& entry) const;

  LEventDispatcher& dispatcher_;
  const DataUtil& data_;
  SkinManager& skins_;
  std::deque<ItemData> records_;                      // one per item id ever seen, never moved
  std::unordered_map<uint32_t, ItemData*> recordOf_;  // item id to its record
  std::vector<const ItemData*> all_;                  // the current inventory
  std::vector<const ItemData*> clothes_;
  std::vector<const ItemData*> weapons_;
  std::unordered_map<uint32_t, const ItemData*> byId_;
  Subscriptions subscriptions_;  // for the manager's life
};

}  // namespace orbit
