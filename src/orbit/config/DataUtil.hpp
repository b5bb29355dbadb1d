#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orbit/tables/TableCells.hpp"
#include "orbit/tables/TableKey.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

class Log;

// A level tip: kind 0 for a target still ahead, 1 for a target reached at the level.
struct LvTip {
  int kind = 0;
  const TargetRow* row = nullptr;
};

struct EquipIcon {
  std::string_view iconPath;  // sprite atlas
  std::string_view icon;      // sprite name
};

struct EquipBaseAttrs {
  std::optional<AttrPairs> base;
  std::optional<AttrPairs> growth;
};

// The lookups over the compiled-in design tables, for screens, managers and the host. Keyed
// lookups are binary searches over the tables (written sorted by the table compiler); the
// derived indexes are built once: the shop lists and the galaxy layers here, the galaxy index
// by SplitGalaxyData at GameStart. Rows are returned as pointers into the tables (nullptr:
// absent) and texts as views of table data, valid for the whole process. Missing rows are
// logged with the lines the host's tools look for. The texts and the language are not here
// (orbit/texts/Texts.hpp): a table's text cell is a key that the caller looks up there.
class DataUtil final {
 public:
  static constexpr int32_t kMaxCupNum = 1550;           // RANK_MAXCUPNUM: the top tier's count
  static constexpr int32_t kDefaultMissile = 30000001;  // what missile id 0 stands for
  static constexpr size_t kGalaxyCount = 13;

  // Defines the tables' indexes and splits the shop goods (the loader's work).
  explicit DataUtil(Log& log);
  DataUtil(const DataUtil&) = delete;
  DataUtil& operator=(const DataUtil&) = delete;

  // Rank tiers and level targets.
  // Counts above 1550 count as 1550. The compiler checks that the tiers tile 0..1550 and
  // writes the tier of every count.
  const RankCupRow* GetRankLv(int64_t cups) const {
    return FindRowByValue<RankCupRow>(cups < kMaxCupNum ? cups : kMaxCupNum);
  }
  const RankCupRow* GetRankInfo(TableKey tierId) const;
  std::optional<LvTip> GetLvTip(int64_t level, int index) const;
  int32_t GetLockItemByLv(int64_t level) const;  // 0 when no target unlocks at the level

  // Equipment, attributes, skills and strengthening.
  const EquipRow* GetEquipData(TableKey id) const;
  std::optional<std::string_view> GetSkinPath(TableKey id) const;
  std::optional<EquipIcon> GetIcon(TableKey id) const;
  std::optional<std::string_view> GetName(TableKey id, const TextLookup& texts) const;
  std::optional<int32_t> GetItemType(TableKey id) const;
  std::optional<int32_t> GetShopId(TableKey id) const;
  static std::optional<AttrPairs> SplitStringOfEquip(std::string_view cell);
  std::optional<EquipBaseAttrs> GetBaseAttrOfEquip(TableKey id) const;
  std::optional<AttrPairs> GetOtherAttrOfEquip(TableKey id) const;
  IdList GetSkills(TableKey id) const;
  const SkillRow* GetSkillData(TableKey id) const;
  const AttrIdRow* GetAttr(TableKey id) const;
  const EquipStrengthenRow* getStrengthData(TableKey id) const;
  // The row of the item's current level: `itemLevel` is ItemManager::GetItemLv (0 if unowned).
  // An unknown equipment is logged as GetEquipData logs it.
  const EquipStrengthenRow* GetSkinStrengthData(TableKey equipId, int64_t itemLevel) const {
    const EquipRow* row = FindRow<EquipRow>(equipId);
    if (row == nullptr) [[unlikely]] {
      LogMissingEquip(equipId);
      return nullptr;
    }
    return FindRow<EquipStrengthenRow>(int64_t{row->uiStrengthType} * 10000 + itemLevel);
  }

  // Missiles, read by the host; id 0 stands for the default missile.
  std::optional<int32_t> GetMissileType(TableKey id) const;
  std::optional<std::string_view> GetMissileIcon(TableKey id, int64_t position) const;
  std::optional<std::string_view> GetMissilePath(TableKey id) const;
  std::optional<std::string_view> GetMissilePrefab(TableKey id) const;
  std::optional<double> GetMissileScale(TableKey id) const;

  // Head icons and chat expressions.
  std::span<const HeadIconRow> GetPlayerHeadList() const;  // ascending index
  std::optional<std::string_view> GetHeadIconPath(TableKey headId) const;
  std::optional<std::string_view> GetHeadIcon(TableKey headId) const;
  std::span<const ExpressionRow> GetExpressionDataList() const;  // ascending Id
  const ExpressionRow* GetExpressionData(TableKey id) const;

  // Galaxy view, read by the host.
  void SplitGalaxyData();  // GameStart builds the index; later calls change nothing
  std::optional<GalaxyRow> GetGalaxyData(TableKey id) const;  // a packed row, by value
  std::optional<int64_t> GetNextGalaxyID(TableKey id) const;  // -1 after the last galaxy
  std::optional<int32_t> GetGalaxyLayerByLv(int64_t level) const;
  // Bucket k holds galaxy k's rows in ascending sortId; empty before SplitGalaxyData.
  const std::vector<std::vector<GalaxyRow>>& galaxyTable() const { return galaxyTable_; }

  // Experience: the `exp` of levels currentLevel .. targetLevel-1 (the caller passes
  // PlayerManager::GetLv); levels without a row add nothing.
  int64_t GetExp(int64_t currentLevel, int64_t targetLevel) const;
  // UIHelper:GetMaxExpByLv: the `exp` of the level's row.
  std::optional<int32_t> GetMaxExpByLv(TableKey level) const;

  // The goods of shop 1 and shop 2 in table order; the skin manager replaces them by sorted
  // copies.
  std::vector<const ShopGoodsRow*> shopData1;
  std::vector<const ShopGoodsRow*> shopData2;

 private:
  struct LayerStep {
    int32_t lv = 0;
    int32_t layer = 0;
  };

  void SplitShop();
  void ReadGalaxyLayers();
  const EquipRow* MissileRow(TableKey id) const;
  void LogMissing(std::string_view text, TableKey id) const;
  void LogMissingEquip(TableKey id) const;

  Log& log_;
  std::vector<LayerStep> galaxyLayers_;
  std::vector<std::vector<GalaxyRow>> galaxyTable_;
};

}  // namespace orbit
