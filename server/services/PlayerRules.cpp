/*
 * Works out what a player has from the avatar record, the item list and the design tables.
 * GrantUnlocked alone also writes to the store; after the other functions, saving is the caller's
 * work. Day and week numbers are passed in, and counts kept for another day or week read as 0
 * through ExpToday and WeekChange. The Info functions turn the wide stored numbers into narrower
 * protocol fields.
 */
#include "server/services/PlayerRules.hpp"

#include <algorithm>
#include <array>

#include "orbit/common/Constants.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/util/TextFormat.hpp"
#include "server/store/Names.hpp"

namespace orbit::server::rules {

namespace {

// Clamps instead of cutting off high bits: -5 is sent as 0 and 5000000000 as 4294967295, where a
// plain cast would wrap to an unrelated number.
uint32_t U32(int64_t v) {
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, UINT32_MAX));
}
uint16_t U16(int64_t v) {
  return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, UINT16_MAX));
}

// Text that ParseU64 rejects counts as 0; as an attribute id that falls outside 1 to 14, so
// Attributes drops the pair.
int64_t Number(std::string_view text) {
  uint64_t v = 0;
  return ParseU64(text, v) ? static_cast<int64_t>(v) : 0;
}

}  // namespace

// Negative when cups were lost during the week. A record last touched in another week has had no
// change in this one, hence 0.
int64_t WeekChange(const AvatarRecord& a, int64_t week) {
  return a.weekId == week ? a.cups - a.weekBaseCups : 0;
}

// The baseline must be taken before cups is overwritten: with 120 cups from an earlier week,
// setting 130 stores a base of 120, and WeekChange gives 10.
void SetCups(AvatarRecord& a, int64_t cups, int64_t week) {
  if (a.weekId != week) {
    a.weekId = week;
    a.weekBaseCups = a.cups;
  }
  a.cups = std::max<int64_t>(cups, 0);
}

int64_t TierOf(const DataUtil& tables, int64_t cups) {
  const RankCupRow* row = tables.GetRankLv(cups);
  return row != nullptr ? row->m_cupId : 0;
}

int64_t ExpToday(const AvatarRecord& a, int64_t day) {
  return a.expDayId == day ? a.expDay : 0;
}

int64_t GainExp(const DataUtil& tables, AvatarRecord& a, int64_t gain, int64_t day) {
  int64_t today = ExpToday(a, day);
  // The inner max keeps the upper bound from going below 0, which std::clamp does not allow. With
  // 950 gained today, a gain of 100 adds 50.
  int64_t added = std::clamp<int64_t>(gain, 0, std::max<int64_t>(kDayExpAllowance - today, 0));
  a.expDayId = day;
  a.expDay = today + added;
  a.expDayMax = kDayExpAllowance;
  a.exp += added;
  // One gain can pass several levels, each taking its need out of exp: 350 at a need of 300 leaves
  // 50 on the next level. At the last level exp is no longer taken out and goes on growing.
  for (;;) {
    auto need = tables.GetMaxExpByLv(a.level);
    if (!need || *need <= 0 || a.exp < *need || !tables.GetMaxExpByLv(a.level + 1)) break;
    a.exp -= *need;
    a.level += 1;
  }
  return added;
}

// The ids put on here are those StartingItems places at the worn grids, so the two have to change
// together.
AvatarRecord NewAvatar(int64_t accountId, int64_t week) {
  AvatarRecord a;
  a.accountId = accountId;
  a.level = 1;
  a.gold = kStartGold;
  a.diamond = kStartDiamonds;
  a.weekId = week;
  a.expDayMax = kDayExpAllowance;
  a.weaponId = kDefaultMissile;
  a.clothesId = kStartPlanet;
  return a;
}

std::vector<ItemRecord> StartingItems() {
  return {ItemRecord{kDefaultMissile, 1, UsedGridOf(0), 0},
          ItemRecord{kStartPlanet, 1, UsedGridOf(1), 0}};
}

stAvatarInfo AvatarInfo(const AvatarRecord& a, int64_t week, int64_t day) {
  stAvatarInfo info;
  info.uiPlayerId = static_cast<uint64_t>(a.accountId);
  info.szPlayerName = a.playerName;
  info.uiPlayerLevel = U16(a.level);
  info.uiExp = U32(a.exp);
  info.uiExpDay = U32(ExpToday(a, day));
  info.uiExpDayMax = U32(kDayExpAllowance);
  info.uiGoldCoin = U32(a.gold);
  info.uiDiamond = U32(a.diamond);
  info.uiCupNum = U32(a.cups);
  info.nCupWeekNum = static_cast<int32_t>(WeekChange(a, week));
  info.uiWeaponId = U32(a.weaponId);
  info.uiClothesId = U32(a.clothesId);
  info.uiHeadId = U32(a.headId);
  info.uiGuideCount = U32(a.guideCount);
  return info;
}

stItemInfo ItemInfo(const ItemRecord& item) {
  return {U32(item.itemId), U32(item.count), U16(item.grid), U16(item.level)};
}

std::vector<stItemInfo> ItemInfos(const std::vector<ItemRecord>& items) {
  std::vector<stItemInfo> out;
  out.reserve(items.size());
  for (const ItemRecord& item : items) out.push_back(ItemInfo(item));
  return out;
}

stAttribute Attributes(const DataUtil& tables, const std::vector<ItemRecord>& items) {
  std::array<int64_t, 15> sum{};  // index = attribute id; 0 unused (hit points are not summed)
  auto add = [&](std::string_view id, int64_t amount) {
    int64_t n = Number(id);
    if (n >= 1 && n <= 14) sum[static_cast<size_t>(n)] += amount;
  };
  for (const ItemRecord& item : items) {
    if (item.grid >= common::USED_GRID_LIMIT) continue;
    const EquipRow* row = tables.GetEquipData(item.itemId);
    if (row == nullptr) continue;
    if (auto base = DataUtil::SplitStringOfEquip(row->baseAttr.text)) {
      for (const AttrPair& p : *base) add(p.id, Number(p.amount));
    }
    if (auto growth = DataUtil::SplitStringOfEquip(row->growthAttr.text)) {
      // Divided pair by pair, so fractions are lost before summing: 5000 at level 3 adds 1, and
      // two such pairs add 2, not 3.
      for (const AttrPair& p : *growth) add(p.id, Number(p.amount) * item.level / 10000);
    }
    if (auto extra = DataUtil::SplitStringOfEquip(row->addAttr.text)) {
      for (const AttrPair& p : *extra) add(p.id, Number(p.amount));
    }
  }
  stAttribute a;
  uint32_t* fields[] = {&a.uiForce,     &a.uiCaptain, &a.uiMorale,   &a.uiCaptainless,
                        &a.uiSpeed,     &a.uiProduce, &a.uiOperateA, &a.uiOperateB,
                        &a.uiOperateC,  &a.uiAssist,  &a.uiBeAssist, &a.uiMaxTroops,
                        &a.uiMinTroops, &a.uiRecover};
  for (size_t id = 1; id <= 14; ++id) *fields[id - 1] = U32(sum[id]);
  return a;
}

ItemRecord* FindItem(std::vector<ItemRecord>& items, int64_t itemId) {
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const ItemRecord& r) { return r.itemId == itemId; });
  return it != items.end() ? &*it : nullptr;
}

ItemRecord* ItemAtGrid(std::vector<ItemRecord>& items, int64_t grid) {
  auto it =
      std::find_if(items.begin(), items.end(), [&](const ItemRecord& r) { return r.grid == grid; });
  return it != items.end() ? &*it : nullptr;
}

// Sorting lets one pass find the first gap: 1000, 1001 and 1003 give 1002. Grids below the bag are
// ignored.
int64_t FreeBagGrid(const std::vector<ItemRecord>& items) {
  std::vector<int64_t> used;
  for (const ItemRecord& r : items) {
    if (r.grid >= kFirstBagGrid) used.push_back(r.grid);
  }
  std::sort(used.begin(), used.end());
  int64_t grid = kFirstBagGrid;
  for (int64_t g : used) {
    if (g == grid) ++grid;
  }
  return grid;
}

int64_t UsedGridOf(int64_t equipType) {
  using common::eItemType;
  bool worn = equipType == static_cast<int64_t>(eItemType::Weapon) ||
              equipType == static_cast<int64_t>(eItemType::Clothes);
  return worn ? equipType : -1;  // the kind's value is its grid
}

std::vector<ItemRecord> GrantUnlocked(Store& store, const DataUtil& tables, const AvatarRecord& a,
                                      std::vector<ItemRecord>& items) {
  std::vector<ItemRecord> added;
  int64_t tier = TierOf(tables, a.cups);
  for (const ShopGoodsRow& goods : cfg_shopgoods()) {
    bool reached = goods.uiLockType == common::LockType_Granted ||
                   (goods.uiLockType == common::LockType_Level && a.level >= goods.uiLockParam) ||
                   (goods.uiLockType == common::LockType_Tier && tier >= goods.uiLockParam);
    if (!reached || FindItem(items, goods.uiItemId) != nullptr) continue;
    ItemRecord item{goods.uiItemId, 1, FreeBagGrid(items), 0};
    store.SaveItem(a.accountId, item);
    // Added before the next row is looked at, so FreeBagGrid gives that one another grid and a
    // goods row repeating the item is skipped.
    items.push_back(item);
    added.push_back(item);
  }
  return added;
}

BlockedWords::BlockedWords() {
  for (const BlockingWordRow& row : cfg_blockingWords()) {
    std::string word = names::Compact(row.word);
    // An empty entry would block every name that compacts to nothing.
    if (!word.empty()) compacted_.insert(std::move(word));
  }
}

bool BlockedWords::Blocks(std::string_view name) const {
  return compacted_.contains(names::Compact(name));
}

}  // namespace orbit::server::rules
