#pragma once

// The rows of every design table. Each row type is an aggregate whose members are the table's
// columns in file order; its ORBIT_FIELDS list is the one column list that both the table
// compiler (which checks each CSV header against it and writes the rows) and the lookups use.
// ORBIT_TABLE names the table, its data file and its key column, and declares the compiled-in
// rows, sorted by key (the compiler rejects duplicates).
//
// Member types: int32_t a whole number, double a number, std::string_view a text,
// std::optional<...> a cell that may be left empty, PairListCell an attribute cell and
// IdListCell a list of ids (TableCells.hpp). A text that starts with "cfg_" is a text key: the
// compiler requires its row in data/texts.csv.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "orbit/reflect/FieldList.hpp"
#include "orbit/tables/TableCells.hpp"
#include "orbit/tables/TableIndex.hpp"

namespace orbit {

// A table as the compiler writes it: the rows (sorted by key for a keyed table, file order for
// a list), the key index, and for a table of value ranges the row of every value from 0.
template <class Row>
struct CompiledTable {
  std::span<const Row> rows;
  KeyIndex index;
  std::span<const uint16_t> byValue;  // position of the row whose range holds the value
};

// Filled for every row type by ORBIT_TABLE / ORBIT_LIST_TABLE.
template <class Row>
struct TableTraits;

// A table whose rows cover ranges of a value gets an index by value (RangeIndex<Row>::Of).
template <class Row>
struct RangeIndex;

// A list table whose texts are looked up whole gets a perfect hash of the distinct texts of one
// column (ListIndex<Row>::kColumn), in CompiledTable::index, each naming the text's first row.
template <class Row>
struct ListIndex;

// The names every keyed table's traits hold.
#define ORBIT_TABLE_NAMES(Row, table, key, file)     \
  static constexpr std::string_view kTable = #table; \
  static constexpr std::string_view kFile = file;    \
  static constexpr auto kKey = &Row::key;            \
  static constexpr std::string_view kKeyColumn = #key;

#define ORBIT_TABLE(Row, table, key, file)                                   \
  extern const CompiledTable<Row> table##_compiled;                          \
  template <>                                                                \
  struct TableTraits<Row> {                                                  \
    ORBIT_TABLE_NAMES(Row, table, key, file)                                 \
    static const CompiledTable<Row>& Compiled() { return table##_compiled; } \
  };                                                                         \
  inline std::span<const Row> table() {                                      \
    return table##_compiled.rows;                                            \
  }

// A table that is a plain ordered list: file order kept, repeats allowed.
#define ORBIT_LIST_TABLE(Row, table, file)                                   \
  extern const CompiledTable<Row> table##_compiled;                          \
  template <>                                                                \
  struct TableTraits<Row> {                                                  \
    static constexpr std::string_view kTable = #table;                       \
    static constexpr std::string_view kFile = file;                          \
    static constexpr std::nullptr_t kKey = nullptr;                          \
    static constexpr std::string_view kKeyColumn = {};                       \
    static const CompiledTable<Row>& Compiled() { return table##_compiled; } \
  };                                                                         \
  inline std::span<const Row> table() {                                      \
    return table##_compiled.rows;                                            \
  }

// A table laid out with no pointers, so nothing of it is relocated when the program starts:
// every text of its rows is an offset and a length into one byte blob of the table, and a row
// is made on access from its packed form (the compiler writes `table_at` and `table_find`).
// Read by position, in key order, or by key through the key index written beside the packed
// rows; a row is a value (its views point into the blob, valid for the whole process), so
// there is no row address to keep.
template <class Row>
class PackedRows {
 public:
  using MakeRow = Row (*)(size_t position);
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Row;
    Iterator() = default;
    Iterator(MakeRow make, size_t at) : make_(make), at_(at) {}
    Row operator*() const { return make_(at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    MakeRow make_ = nullptr;
    size_t at_ = 0;
  };

  constexpr PackedRows(size_t size, MakeRow make) : size_(size), make_(make) {}
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Row operator[](size_t position) const { return make_(position); }  // position < size()
  Row front() const { return make_(0); }
  Row back() const { return make_(size_ - 1); }
  Iterator begin() const { return {make_, 0}; }
  Iterator end() const { return {make_, size_}; }

 private:
  size_t size_;
  MakeRow make_;
};

// What a packed table's key lookup takes: a text key as is, a whole-number key widened (a
// key beyond the column's range finds nothing rather than wrapping).
template <class Key>
struct PackedKeyOf {
  using type = int64_t;
};
template <>
struct PackedKeyOf<std::string_view> {
  using type = std::string_view;
};
template <class Key>
using PackedKey = typename PackedKeyOf<Key>::type;

// A packed table (PackedRows): as ORBIT_TABLE, its rows made on access; `table_find` is the
// row of a key, or none.
#define ORBIT_PACKED_TABLE(Row, table, key, file)                                        \
  Row table##_at(size_t position);                                                       \
  std::optional<Row> table##_find(PackedKey<decltype(Row::key)> wanted);                 \
  extern const size_t table##_size;                                                      \
  template <>                                                                            \
  struct TableTraits<Row> {                                                              \
    ORBIT_TABLE_NAMES(Row, table, key, file)                                             \
    static constexpr bool kPacked = true;                                                \
    static PackedRows<Row> Rows() { return PackedRows<Row>(table##_size, &table##_at); } \
    static std::optional<Row> Find(PackedKey<decltype(Row::key)> wanted) {               \
      return table##_find(wanted);                                                       \
    }                                                                                    \
  };                                                                                     \
  inline PackedRows<Row> table() {                                                       \
    return TableTraits<Row>::Rows();                                                     \
  }

struct RankCupRow {
  int32_t m_cupId = 0;
  int32_t m_cupNum = 0;
  int32_t m_cupMax = 0;
  std::string_view m_rankName;
  int32_t m_protect = 0;
  int32_t m_correct = 0;
  std::string_view iconPath;
  std::string_view icon;
  std::string_view iconbig;
  int32_t bigcup_num = 0;
  int32_t smallcup_num = 0;
};
ORBIT_FIELDS(RankCupRow, m_cupId, m_cupNum, m_cupMax, m_rankName, m_protect, m_correct, iconPath,
             icon, iconbig, bigcup_num, smallcup_num)
ORBIT_TABLE(RankCupRow, cfg_rankcupdata, m_cupId, "tables/cfg_rankcupdata.csv")
// Tier by trophy count: each tier holds the counts m_cupNum..m_cupMax.
template <>
struct RangeIndex<RankCupRow> {
  static constexpr auto kLow = &RankCupRow::m_cupNum;
  static constexpr auto kHigh = &RankCupRow::m_cupMax;
};

struct PlayerLvUpRow {
  int32_t level = 0;
  int32_t exp = 0;
};
ORBIT_FIELDS(PlayerLvUpRow, level, exp)
ORBIT_TABLE(PlayerLvUpRow, cfg_playerlvup, level, "tables/cfg_playerlvup.csv")

struct BlockingWordRow {
  std::string_view word;
};
ORBIT_FIELDS(BlockingWordRow, word)
ORBIT_LIST_TABLE(BlockingWordRow, cfg_blockingWords, "tables/cfg_blockingWords.csv")
// A name is checked against the list as a whole text.
template <>
struct ListIndex<BlockingWordRow> {
  static constexpr auto kColumn = &BlockingWordRow::word;
};

struct TargetRow {
  int32_t Index = 0;
  std::string_view Des;
  int32_t TargetType = 0;
  int32_t TargetMinParam = 0;
  int32_t TargetMaxParam = 0;
  int32_t LockType = 0;
  int32_t TypeId = 0;
  std::string_view iconPath;
  std::string_view icon;
  std::string_view AdvanceTips;
  std::string_view UnlockTips;
};
ORBIT_FIELDS(TargetRow, Index, Des, TargetType, TargetMinParam, TargetMaxParam, LockType, TypeId,
             iconPath, icon, AdvanceTips, UnlockTips)
ORBIT_TABLE(TargetRow, cfg_target, Index, "tables/cfg_target.csv")

struct ShopAllRow {
  int32_t uiShopId = 0;
  std::string_view szName;
  int32_t uiMoneyType = 0;
  int32_t uiRefreshPrice = 0;
  int32_t uiVIPRefreshTimes = 0;
  int32_t uiScriptId = 0;
  int32_t uiRefreshType = 0;
  int32_t mRefreshParam = 0;
  int32_t uiMaxItem = 0;
  int32_t uiSellUpRefresh = 0;
};
ORBIT_FIELDS(ShopAllRow, uiShopId, szName, uiMoneyType, uiRefreshPrice, uiVIPRefreshTimes,
             uiScriptId, uiRefreshType, mRefreshParam, uiMaxItem, uiSellUpRefresh)
ORBIT_TABLE(ShopAllRow, cfg_shopall, uiShopId, "tables/cfg_shopall.csv")

struct ShopGoodsRow {
  int32_t uiShopItemId = 0;
  int32_t uiShopId = 0;
  int32_t uiItemId = 0;
  std::string_view szName;
  int32_t uiItemNum = 0;
  int32_t uiMoneyType = 0;
  int32_t uiItemPrice = 0;
  int32_t uiRefreshWeight = 0;
  int32_t uiVIPLimit = 0;
  int32_t uiRefreshType = 0;
  int32_t uiShopLevelLimit = 0;
  int32_t uiMaxBuyTimes = 0;
  int32_t uiLevelLimit = 0;
  int32_t uiLockType = 0;
  int32_t uiLockParam = 0;
  std::string_view uiLockDes;
  int32_t uiItemType = 0;
  int32_t uiSort = 0;
  int32_t uiIsAnimation = 0;
};
ORBIT_FIELDS(ShopGoodsRow, uiShopItemId, uiShopId, uiItemId, szName, uiItemNum, uiMoneyType,
             uiItemPrice, uiRefreshWeight, uiVIPLimit, uiRefreshType, uiShopLevelLimit,
             uiMaxBuyTimes, uiLevelLimit, uiLockType, uiLockParam, uiLockDes, uiItemType, uiSort,
             uiIsAnimation)
ORBIT_TABLE(ShopGoodsRow, cfg_shopgoods, uiShopItemId, "tables/cfg_shopgoods.csv")

struct EquipRow {
  int32_t Id = 0;
  std::string_view Name;
  int32_t EquipType = 0;
  PairListCell addAttr;
  PairListCell baseAttr;
  PairListCell growthAttr;
  IdListCell skill;
  int32_t uiStrengthType = 0;
  std::string_view iconPath;
  std::string_view icon;
  std::string_view modelPath;
  int32_t bulletType = 0;
  std::string_view MisslePath;
  std::string_view MissleColor;
  double MissleScale = 0;
  std::string_view addAttrDes;
  int32_t uiShopItemId = 0;
};
ORBIT_FIELDS(EquipRow, Id, Name, EquipType, addAttr, baseAttr, growthAttr, skill, uiStrengthType,
             iconPath, icon, modelPath, bulletType, MisslePath, MissleColor, MissleScale,
             addAttrDes, uiShopItemId)
ORBIT_TABLE(EquipRow, cfg_equip, Id, "tables/cfg_equip.csv")

struct HeadIconRow {
  int32_t index = 0;
  int32_t iconId = 0;
  int32_t iconType = 0;
};
ORBIT_FIELDS(HeadIconRow, index, iconId, iconType)
ORBIT_TABLE(HeadIconRow, cfg_headicon, index, "tables/cfg_headicon.csv")

// cfg_texts: keyed by the text key itself.
struct TextRow {
  std::string_view key;
  std::string_view ChineseSimplified;
  std::string_view ChineseTraditional;
  std::string_view English;
};
ORBIT_FIELDS(TextRow, key, ChineseSimplified, ChineseTraditional, English)
// Packed: four views a row would be as many pointers relocated at every start.
ORBIT_PACKED_TABLE(TextRow, cfg_texts, key, "texts.csv")

struct LanguageSwitchRow {
  int32_t Index = 0;
  std::string_view LanguageName;
  std::string_view LanguageTag;
  std::string_view Des;
};
ORBIT_FIELDS(LanguageSwitchRow, Index, LanguageName, LanguageTag, Des)
ORBIT_TABLE(LanguageSwitchRow, cfg_languageswitch, Index, "tables/cfg_languageswitch.csv")

struct AttrIdRow {
  int32_t AttrId = 0;
  std::string_view AttrName;
  int32_t AttrSort = 0;
  std::string_view AttrDes;
  std::string_view AttrDisplay;
  int32_t Scale = 0;
  int32_t IsDisplay = 0;
  int32_t IsSign = 0;
};
ORBIT_FIELDS(AttrIdRow, AttrId, AttrName, AttrSort, AttrDes, AttrDisplay, Scale, IsDisplay, IsSign)
ORBIT_TABLE(AttrIdRow, cfg_attrid, AttrId, "tables/cfg_attrid.csv")

struct SkillRow {
  int32_t SkillId = 0;
  std::string_view Des;
  std::string_view SkillName;
  int32_t SkillColor = 0;
  std::string_view iconPath;
  std::string_view icon;
  std::string_view SkillDes;
};
ORBIT_FIELDS(SkillRow, SkillId, Des, SkillName, SkillColor, iconPath, icon, SkillDes)
ORBIT_TABLE(SkillRow, cfg_skill, SkillId, "tables/cfg_skill.csv")

struct GalaxyRow {
  int32_t id = 0;
  int32_t layer = 0;
  int32_t type = 0;
  int32_t sortId = 0;
  int32_t level = 0;
  int32_t Orbit_Speed = 0;
  int32_t Rotate_Speed = 0;
  std::string_view des1;
  std::string_view des2;
  std::string_view des3;
  std::optional<std::string_view> des4;
  std::string_view des5;
  std::string_view des6;
};
ORBIT_FIELDS(GalaxyRow, id, layer, type, sortId, level, Orbit_Speed, Rotate_Speed, des1, des2, des3,
             des4, des5, des6)
// Packed: six texts a row.
ORBIT_PACKED_TABLE(GalaxyRow, cfg_galaxy, id, "tables/cfg_galaxy.csv")

// cfg_config: keyed by setting name; every setting is a list of pairs ("galaxyLv": lv~layer).
struct ConfigRow {
  std::string_view name;
  PairListCell value;
};
ORBIT_FIELDS(ConfigRow, name, value)
ORBIT_TABLE(ConfigRow, cfg_config, name, "tables/cfg_config.csv")

struct EquipStrengthenRow {
  int32_t uiStrengthenId = 0;
  int32_t uiStrengthenTypeId = 0;
  int32_t uiStrengthenLevel = 0;
  int32_t uiUpgrade = 0;
  int32_t uiReset = 0;
};
ORBIT_FIELDS(EquipStrengthenRow, uiStrengthenId, uiStrengthenTypeId, uiStrengthenLevel, uiUpgrade,
             uiReset)
ORBIT_TABLE(EquipStrengthenRow, cfg_equipstrengthen, uiStrengthenId,
            "tables/cfg_equipstrengthen.csv")

struct GoldTopupRow {
  int32_t id = 0;
  std::string_view name;
  int32_t goldNum = 0;
  std::string_view priceDesc;
  std::string_view iosID;
  std::string_view icon;
};
ORBIT_FIELDS(GoldTopupRow, id, name, goldNum, priceDesc, iosID, icon)
ORBIT_TABLE(GoldTopupRow, cfg_goldTopup, id, "tables/cfg_goldTopup.csv")

struct ExpressionRow {
  int32_t Id = 0;
  std::string_view Name;
  std::string_view Tips;
  std::string_view iconPath;
  std::string_view icon;
  std::string_view modelPath;
};
ORBIT_FIELDS(ExpressionRow, Id, Name, Tips, iconPath, icon, modelPath)
ORBIT_TABLE(ExpressionRow, cfg_expression, Id, "tables/cfg_expression.csv")

// Only the first `num` group sizes are present.
struct MissileCountRow {
  int32_t totalarmy = 0;
  int32_t num = 0;
  std::optional<int32_t> army1;
  std::optional<int32_t> army2;
  std::optional<int32_t> army3;
  std::optional<int32_t> army4;
  std::optional<int32_t> army5;
  std::optional<int32_t> army6;
  std::optional<int32_t> army7;
  std::optional<int32_t> army8;
  std::optional<int32_t> army9;
  std::optional<int32_t> army10;
};
ORBIT_FIELDS(MissileCountRow, totalarmy, num, army1, army2, army3, army4, army5, army6, army7,
             army8, army9, army10)
ORBIT_TABLE(MissileCountRow, cfg_MissileCount, totalarmy, "tables/cfg_MissileCount.csv")

struct RandomNameRow {
  int32_t id = 0;
  std::optional<std::string_view> name1;
};
ORBIT_FIELDS(RandomNameRow, id, name1)
// Packed: 28,620 rows of views would be as many pointers relocated at every start.
ORBIT_PACKED_TABLE(RandomNameRow, cfg_randomname, id, "tables/cfg_randomname.csv")

struct RoomWaitTipRow {
  int32_t index = 0;
  std::string_view tipContent;
};
ORBIT_FIELDS(RoomWaitTipRow, index, tipContent)
ORBIT_TABLE(RoomWaitTipRow, cfg_roomwaitTipdata, index, "tables/cfg_roomwaitTipdata.csv")

struct ItemRow {
  int32_t Id = 0;
  std::string_view Name;
  int32_t ReqLevel = 0;
  int32_t Type = 0;
  int32_t Quality = 0;
  int32_t MaxLayed = 0;
  int32_t CanUse = 0;
  int32_t ScriptId = 0;
  int32_t Param = 0;
  int32_t BuyPrice = 0;
  int32_t SellPrice = 0;
  int32_t BuyDiamond = 0;
  int32_t AttrId = 0;
  std::string_view iconPath;
  std::string_view icon;
};
ORBIT_FIELDS(ItemRow, Id, Name, ReqLevel, Type, Quality, MaxLayed, CanUse, ScriptId, Param,
             BuyPrice, SellPrice, BuyDiamond, AttrId, iconPath, icon)
ORBIT_TABLE(ItemRow, cfg_item, Id, "tables/cfg_item.csv")

// Every table, in the order the loader defines them (the managers' tables and cfg_item last).
using AllTableRows =
    std::tuple<RankCupRow, PlayerLvUpRow, BlockingWordRow, TargetRow, ShopAllRow, ShopGoodsRow,
               EquipRow, HeadIconRow, TextRow, LanguageSwitchRow, AttrIdRow, SkillRow, GalaxyRow,
               ConfigRow, EquipStrengthenRow, GoldTopupRow, ExpressionRow, MissileCountRow,
               RandomNameRow, RoomWaitTipRow, ItemRow>;

}  // namespace orbit
