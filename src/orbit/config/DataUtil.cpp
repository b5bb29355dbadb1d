/*
 * Answers lookups over the compiled-in design tables. A keyed lookup finds one row and returns it
 * or part of it, and a missing row gives an absent or empty result. The equipment, missile and
 * head icon getters go through GetEquipData, which logs the miss, so they add no line of their own
 * for it. The constructor derives the shop lists and galaxy layers, while SplitGalaxyData must
 * have run before GetNextGalaxyID can answer.
 */
#include "orbit/config/DataUtil.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "orbit/platform/services/Log.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

constexpr int32_t kLevelTarget = 1;  // TargetType of level targets

// Folds the digits from the left: "12" becomes 1, then 1 * 10 + 2 = 12. An empty text gives 0.
// Nothing checks for other characters or for overflow, so the cell must hold a plain number that
// fits 32 bits.
int32_t ToWhole(std::string_view text) {
  int32_t v = 0;
  bool negative = !text.empty() && text.front() == '-';
  for (char c : negative ? text.substr(1) : text) v = v * 10 + (c - '0');
  return negative ? -v : v;
}

// The upper bound is excluded: a level equal to TargetMaxParam has reached the target and is no
// longer inside it.
bool InRange(const TargetRow& row, int64_t level) {
  return row.TargetMinParam <= level && level < row.TargetMaxParam;
}

}  // namespace

DataUtil::DataUtil(Log& log) : log_(log) {
  SplitShop();
  ReadGalaxyLayers();
}

// AppendTo writes the caller's own text when the key is not a number, so the log line shows what
// was asked for.
void DataUtil::LogMissing(std::string_view text, TableKey id) const {
  std::string key;
  id.AppendTo(key);
  log_.Print(PrintLine({text, key}));
}

// --- rank tiers and level targets --------------------------------------------------------------

const RankCupRow* DataUtil::GetRankInfo(TableKey tierId) const {
  return FindRow<RankCupRow>(tierId);
}

// Index 0 asks for the first target whose range holds the level. Index 1 prefers a target that
// ends exactly at the level and falls back to that first one. With ranges 1 to 5 and 5 to 10,
// level 5 gives the second row as kind 0 for index 0, but the first row as kind 1 for index 1.
std::optional<LvTip> DataUtil::GetLvTip(int64_t level, int index) const {
  if (index != 0 && index != 1) return std::nullopt;
  const TargetRow* ahead = nullptr;
  for (const TargetRow& row : cfg_target()) {
    if (row.TargetType != kLevelTarget) continue;
    // A level that just rose shows the target it reached, even where an overlapping target's
    // range also holds the level.
    if (index == 1 && row.TargetMaxParam == level) return LvTip{1, &row};
    if (ahead == nullptr && InRange(row, level)) {
      if (index == 0) return LvTip{0, &row};
      // Only remembered, not returned: a later row may still end exactly at this level.
      ahead = &row;
    }
  }
  if (ahead != nullptr) return LvTip{0, ahead};
  return std::nullopt;
}

// The first match in table order wins, whatever its TargetType.
int32_t DataUtil::GetLockItemByLv(int64_t level) const {
  for (const TargetRow& row : cfg_target()) {
    if (row.TargetMaxParam == level) return row.TypeId;
  }
  return 0;
}

// --- equipment ---------------------------------------------------------------------------------

const EquipRow* DataUtil::GetEquipData(TableKey id) const {
  const EquipRow* row = FindRow<EquipRow>(id);
  if (row == nullptr) LogMissingEquip(id);
  return row;
}

void DataUtil::LogMissingEquip(TableKey id) const {
  LogMissing("cfg_equip data is not exit ! id = ", id);
}

std::optional<std::string_view> DataUtil::GetSkinPath(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return row->modelPath;
}

std::optional<EquipIcon> DataUtil::GetIcon(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return EquipIcon{row->iconPath, row->icon};
}

std::optional<std::string_view> DataUtil::GetName(TableKey id, const TextLookup& texts) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return texts.GetText(row->Name);
}

std::optional<int32_t> DataUtil::GetItemType(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return row->EquipType;
}

std::optional<int32_t> DataUtil::GetShopId(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return row->uiShopItemId;
}

// A cell of "0" means no attributes and gives an absent result, so callers never see it as a pair
// list.
std::optional<AttrPairs> DataUtil::SplitStringOfEquip(std::string_view cell) {
  if (cell == "0") return std::nullopt;
  return AttrPairs(cell);
}

// Absence has two levels here: the whole result is absent when the equipment is unknown, while
// base or growth alone is absent when its own cell is "0".
std::optional<EquipBaseAttrs> DataUtil::GetBaseAttrOfEquip(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return EquipBaseAttrs{SplitStringOfEquip(row->baseAttr.text),
                        SplitStringOfEquip(row->growthAttr.text)};
}

// Unlike GetBaseAttrOfEquip, an absent result does not tell an unknown equipment from a cell of
// "0"; only the log line does.
std::optional<AttrPairs> DataUtil::GetOtherAttrOfEquip(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return std::nullopt;
  return SplitStringOfEquip(row->addAttr.text);
}

// An unknown equipment gives a default list instead of an absent result, so callers can loop
// without a check.
IdList DataUtil::GetSkills(TableKey id) const {
  const EquipRow* row = GetEquipData(id);
  if (row == nullptr) return IdList();
  return IdList(row->skill.text);
}

const SkillRow* DataUtil::GetSkillData(TableKey id) const {
  const SkillRow* row = FindRow<SkillRow>(id);
  if (row == nullptr) LogMissing("cfg_skill data is not exit ! id = ", id);
  return row;
}

const AttrIdRow* DataUtil::GetAttr(TableKey id) const {
  const AttrIdRow* row = FindRow<AttrIdRow>(id);
  if (row == nullptr) LogMissing(" cfg_attrid id is not exit : ", id);
  return row;
}

// Row ids are the strengthening type times 10000 plus the level, as GetSkinStrengthData forms
// them: type 2 at level 15 is 20015. A miss is not logged.
const EquipStrengthenRow* DataUtil::getStrengthData(TableKey id) const {
  return FindRow<EquipStrengthenRow>(id);
}

// --- missiles ----------------------------------------------------------------------------------

const EquipRow* DataUtil::MissileRow(TableKey id) const {
  // Valid() has to be asked too, because a text that names no id also has Value() 0 and would
  // otherwise turn into the default missile.
  if (id.Valid() && id.Value() == 0) return GetEquipData(kDefaultMissile);
  return GetEquipData(id);
}

std::optional<int32_t> DataUtil::GetMissileType(TableKey id) const {
  const EquipRow* row = MissileRow(id);
  if (row == nullptr) return std::nullopt;
  return row->bulletType;
}

// The position counts from 1 within the names split at '~': for "a~b", position 2 gives "b" and
// position 3 is absent. Only missiles of bulletType 0 have icons here; another type is logged and
// gives nothing.
std::optional<std::string_view> DataUtil::GetMissileIcon(TableKey id, int64_t position) const {
  const EquipRow* row = MissileRow(id);
  if (row == nullptr) return std::nullopt;
  if (row->bulletType != 0) {
    log_.Print("MissleIconError");
    return std::nullopt;
  }
  SplitView names(row->MissleColor, '~');
  // The lower bound is tested first, so the cast to an unsigned size only sees positive numbers.
  if (position < 1 || static_cast<size_t>(position) > names.size()) return std::nullopt;
  return names[static_cast<size_t>(position - 1)];
}

std::optional<std::string_view> DataUtil::GetMissilePath(TableKey id) const {
  const EquipRow* row = MissileRow(id);
  if (row == nullptr) return std::nullopt;
  if (row->bulletType != 0) {
    log_.Print("MisslePathError");
    return std::nullopt;
  }
  return row->MisslePath;
}

std::optional<std::string_view> DataUtil::GetMissilePrefab(TableKey id) const {
  const EquipRow* row = MissileRow(id);
  if (row == nullptr) return std::nullopt;
  // The reverse of the icon and path getters: only bulletType 1 has a prefab, read from modelPath.
  if (row->bulletType != 1) {
    log_.Print("MisslePrefabError");
    return std::nullopt;
  }
  return row->modelPath;
}

std::optional<double> DataUtil::GetMissileScale(TableKey id) const {
  const EquipRow* row = MissileRow(id);
  if (row == nullptr) return std::nullopt;
  return row->MissleScale;
}

// --- head icons and expressions ----------------------------------------------------------------

std::span<const HeadIconRow> DataUtil::GetPlayerHeadList() const {
  return cfg_headicon();
}

// Head ids are equipment ids. Id 0 returns early, so it leaves no missing-row line in the log,
// while a text that names no id goes on to GetEquipData and is logged.
std::optional<std::string_view> DataUtil::GetHeadIconPath(TableKey headId) const {
  if (headId.Valid() && headId.Value() == 0) return std::nullopt;
  const EquipRow* row = GetEquipData(headId);
  if (row == nullptr) return std::nullopt;
  return row->iconPath;
}

std::optional<std::string_view> DataUtil::GetHeadIcon(TableKey headId) const {
  if (headId.Valid() && headId.Value() == 0) return std::nullopt;
  const EquipRow* row = GetEquipData(headId);
  if (row == nullptr) return std::nullopt;
  return row->icon;
}

std::span<const ExpressionRow> DataUtil::GetExpressionDataList() const {
  return cfg_expression();
}

const ExpressionRow* DataUtil::GetExpressionData(TableKey id) const {
  const ExpressionRow* row = FindRow<ExpressionRow>(id);
  if (row == nullptr) LogMissing("不存在 id = ", id);
  return row;
}

// --- galaxy ------------------------------------------------------------------------------------

void DataUtil::SplitGalaxyData() {
  if (!galaxyTable_.empty()) return;  // a second build would list every row twice
  galaxyTable_.resize(kGalaxyCount);
  // Counting first lets each bucket reserve its exact size before the rows are copied in. Both
  // passes must skip the same rows, those whose type is outside 0 to 12.
  std::array<size_t, kGalaxyCount> sizes{};
  for (const GalaxyRow& row : cfg_galaxy()) {
    if (row.type >= 0 && static_cast<size_t>(row.type) < kGalaxyCount)
      ++sizes[static_cast<size_t>(row.type)];
  }
  for (size_t type = 0; type < kGalaxyCount; ++type) galaxyTable_[type].reserve(sizes[type]);
  for (const GalaxyRow& row : cfg_galaxy()) {
    if (row.type < 0 || static_cast<size_t>(row.type) >= kGalaxyCount) continue;
    galaxyTable_[static_cast<size_t>(row.type)].push_back(row);
  }
  for (auto& bucket : galaxyTable_) {
    // A stable sort keeps table order among rows with equal sortId.
    std::stable_sort(bucket.begin(), bucket.end(),
                     [](const GalaxyRow& a, const GalaxyRow& b) { return a.sortId < b.sortId; });
  }
}

std::optional<GalaxyRow> DataUtil::GetGalaxyData(TableKey id) const {
  std::optional<GalaxyRow> row = FindRow<GalaxyRow>(id);
  if (!row) LogMissing("不存在 id = ", id);
  return row;
}

// Relies on sortId running from 1 without gaps inside a galaxy, so that used as an index from 0 it
// points at the following star. In a galaxy of 5 stars, sortId 3 reads index 3, the fourth star,
// and sortId 5 moves on to the next galaxy.
std::optional<int64_t> DataUtil::GetNextGalaxyID(TableKey id) const {
  std::optional<GalaxyRow> row = GetGalaxyData(id);
  if (!row) return std::nullopt;
  // A negative type becomes a huge unsigned number, so the size check below rejects it as well.
  size_t type = static_cast<size_t>(row->type);
  if (type >= galaxyTable_.size()) return std::nullopt;  // index not built yet
  const auto& bucket = galaxyTable_[type];
  if (row->sortId >= 1 && static_cast<size_t>(row->sortId) < bucket.size()) {
    return bucket[static_cast<size_t>(row->sortId)].id;
  }
  // The last star of its galaxy: the next galaxy's first star, -1 after the last galaxy (or
  // before an empty one, which the data never has).
  if (type + 1 >= galaxyTable_.size() || galaxyTable_[type + 1].empty()) return -1;
  return galaxyTable_[type + 1].front().id;
}

// Each pair of the setting is a starting level and its layer. Without the setting the list stays
// empty and GetGalaxyLayerByLv finds nothing.
void DataUtil::ReadGalaxyLayers() {
  const ConfigRow* setting = FindRow<ConfigRow>("galaxyLv");
  if (setting == nullptr) return;
  AttrPairs pairs(setting->value.text);
  galaxyLayers_.reserve(pairs.size());
  for (AttrPair pair : pairs) {
    galaxyLayers_.push_back(LayerStep{ToWhole(pair.id), ToWhole(pair.amount)});
  }
}

// A layer holds from its own level up to the next step's, so the steps must ascend by level. With
// steps 1, 10 and 20, level 12 passes the first because 10 is not above 12, then stops at the
// second because 20 is. Levels below the first step have no layer, and the last step has no upper
// end.
std::optional<int32_t> DataUtil::GetGalaxyLayerByLv(int64_t level) const {
  for (size_t i = 0; i < galaxyLayers_.size(); ++i) {
    if (level < galaxyLayers_[i].lv) continue;
    bool last = i + 1 == galaxyLayers_.size();
    if (last || galaxyLayers_[i + 1].lv > level) return galaxyLayers_[i].layer;
  }
  return std::nullopt;
}

// --- experience --------------------------------------------------------------------------------

int64_t DataUtil::GetExp(int64_t currentLevel, int64_t targetLevel) const {
  int64_t total = 0;
  auto levels = cfg_playerlvup();
  for (const PlayerLvUpRow& row : levels) {
    if (row.level >= currentLevel && row.level < targetLevel) total += row.exp;
  }
  return total;
}

std::optional<int32_t> DataUtil::GetMaxExpByLv(TableKey level) const {
  const PlayerLvUpRow* row = FindRow<PlayerLvUpRow>(level);
  if (row == nullptr) return std::nullopt;
  return row->exp;
}

// --- shop --------------------------------------------------------------------------------------

void DataUtil::SplitShop() {
  auto goods = cfg_shopgoods();
  auto inShop = [&](int32_t shop) {
    return static_cast<size_t>(std::count_if(
        goods.begin(), goods.end(), [&](const ShopGoodsRow& row) { return row.uiShopId == shop; }));
  };
  shopData1.reserve(inShop(1));
  shopData2.reserve(inShop(2));
  for (const ShopGoodsRow& row : goods) {
    if (row.uiShopId == 1) shopData1.push_back(&row);
    if (row.uiShopId == 2) shopData2.push_back(&row);
  }
}

}  // namespace orbit
