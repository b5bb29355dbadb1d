#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orbit/common/ItemEnums.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/text/TextKey.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

class DataUtil;
class ItemManager;
class PlayerManager;
class ServerError;
class ShopRedraw;
class Texts;
struct L2CAckEquipStrengthen;
struct L2CAckHandleShopResult;
struct L2CAckMoveItemResult;
struct ShopGoodsRow;

// The shop state of every goods row, the order of the two shops' goods lists, the goods a level
// or tier unlocks, and the notices and events that answer buying, equipping and strengthening.
class SkinManager final {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    NoticeTextMgr& floatTextMgr;
    Log& log;
  };

  SkinManager(LEventDispatcher& dispatcher, DataUtil& data, const Texts& texts,
              const PlayerManager& player, ItemManager& items, const ServerError& errors,
              ShopRedraw& shop, Services host);
  SkinManager(const SkinManager&) = delete;
  SkinManager& operator=(const SkinManager&) = delete;

  // Absent for a lock type outside 0, 10, 11 and 100, and for granted goods not in the
  // inventory (which also shows "SkinManager_ItemNone").
  std::optional<common::eItemState> GetItemState(const ShopGoodsRow& goods) const;
  void ShopSort();
  // Goods unlocked by reaching a level (lock type 10) or a rank tier (lock type 11); they read
  // only the compiled goods table, so the player manager, which loads first, can ask them.
  static const ShopGoodsRow* GetUnlockItemByLv(uint32_t level);
  static const ShopGoodsRow* GetUnlockItemByRank(uint32_t tier);
  // The highest level at which any goods unlock; no level above it unlocks anything.
  static uint32_t HighestUnlockLevel();

  // After every inventory message (the inventory calls it): re-sorts the goods and redraws
  // the shop.
  void OnInventoryApplied();

  void OnHandleShopResult(const L2CAckHandleShopResult& msg);
  void OnMoveItemResult(const L2CAckMoveItemResult& msg);
  void OnEquipStrengthen(const L2CAckEquipStrengthen& msg);

 private:
  struct SortEntry {
    int32_t group;
    int32_t sort;
    int32_t id;
    const ShopGoodsRow* row;
  };
  void SortShop(std::vector<const ShopGoodsRow*>& list);
  void Notice(std::string_view text) const;
  void NoticeKey(TextKey key) const;
  void NoticeResult(MsgEnum answer, uint32_t code) const;

  LEventDispatcher& dispatcher_;
  DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  ItemManager& items_;
  const ServerError& errors_;
  Services host_;
  ShopRedraw& shop_;
  std::vector<SortEntry> scratch_;  // reused by every sort
  Subscriptions subscriptions_;     // for the manager's life
};

}  // namespace orbit
