// The key indexes the table compiler writes beside the rows: every row is found by its key,
// and no key that is not in a table finds a row, whatever kind of index the table got. The
// index builder is checked on key sets made to force each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "IndexBuilder.hpp"
#include "orbit/tables/TableLookup.hpp"

namespace orbit {
namespace {

using tablegen::BuildIndex;
using tablegen::BuildRangeIndex;
using tablegen::BuiltIndex;

template <class Row>
constexpr bool kKeyed =
    !std::is_same_v<std::remove_cv_t<decltype(TableTraits<Row>::kKey)>, std::nullptr_t>;

// A lookup that found nothing: a null row address, or no packed row.
template <class Found>
bool Nothing(const Found& found) {
  if constexpr (std::is_pointer_v<Found>) {
    return found == nullptr;
  } else {
    return !found.has_value();
  }
}

// The rows of a table by position: addresses into its rows, or packed rows made on access.
template <class Row>
auto RowsOf() {
  if constexpr (PackedTable<Row>) {
    return TableTraits<Row>::Rows();
  } else {
    return TableTraits<Row>::Compiled().rows;
  }
}

template <class Row>
void CheckCompiledTable() {
  if constexpr (kKeyed<Row>) {
    auto rows = RowsOf<Row>();
    std::string table(TableTraits<Row>::kTable);
    ASSERT_FALSE(rows.empty()) << table;
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_LT(rows[i - 1].*TableTraits<Row>::kKey, rows[i].*TableTraits<Row>::kKey) << table;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto key = rows[i].*TableTraits<Row>::kKey;
      auto found = FindRow<Row>(key);
      if constexpr (PackedTable<Row>) {
        // A packed row is a value: the one found is the one at the key's position.
        ASSERT_TRUE(found.has_value()) << table << " " << key;
        EXPECT_EQ((*found).*TableTraits<Row>::kKey, key) << table;
      } else {
        EXPECT_EQ(found, &rows[i]) << table;
      }
    }
    if constexpr (std::is_same_v<TableKeyType<Row>, std::string_view>) {
      std::set<std::string_view> keys;
      for (size_t i = 0; i < rows.size(); ++i) keys.insert(rows[i].*TableTraits<Row>::kKey);
      for (std::string_view key : keys) {
        for (std::string other : {std::string(key) + "x", std::string(key.substr(1)),
                                  std::string(key.substr(0, key.size() - 1))}) {
          if (keys.count(other) == 0) {
            EXPECT_TRUE(Nothing(FindRow<Row>(other))) << other;
          }
        }
      }
      EXPECT_TRUE(Nothing(FindRow<Row>(std::string_view()))) << table;
    } else {
      std::set<int64_t> keys;
      for (size_t i = 0; i < rows.size(); ++i) keys.insert(rows[i].*TableTraits<Row>::kKey);
      std::vector<int64_t> absent = {std::numeric_limits<int64_t>::min(),
                                     std::numeric_limits<int64_t>::max(),
                                     *keys.begin() - 1,
                                     *keys.rbegin() + 1,
                                     int64_t{*keys.begin()} + (int64_t{1} << 32),
                                     -1};
      for (int64_t key : keys) {
        absent.push_back(key - 1);
        absent.push_back(key + 1);
        absent.push_back(key + 256);
      }
      for (int64_t key : absent) {
        if (keys.count(key) == 0) {
          EXPECT_TRUE(Nothing(FindRow<Row>(key))) << table << " " << key;
        }
      }
    }
  }
}

TEST(TableIndex, EveryRowIsFoundByItsKeyAndNoOtherKeyFindsOne) {
  std::apply([](auto... row) { (CheckCompiledTable<decltype(row)>(), ...); }, AllTableRows{});
}

TEST(TableIndex, ATextKeyIsFoundOnlyAsWritten) {
  ASSERT_TRUE(FindRow<TextRow>("UI_GameSetting_Title").has_value());
  EXPECT_FALSE(FindRow<TextRow>("ui_gamesetting_title").has_value());
  EXPECT_FALSE(FindRow<TextRow>("UI_GameSetting_Title ").has_value());
  EXPECT_FALSE(FindRow<TextRow>(std::string_view("UI_GameSetting_Title\0", 21)).has_value());
  // The decimal text of an id finds the row only in its exact form.
  EXPECT_EQ(FindRow<EquipRow>("30010020"), FindRow<EquipRow>(30010020));
  EXPECT_EQ(FindRow<EquipRow>("030010020"), nullptr);
}

// The position each key maps to under the built index, as the program reads it.
template <class Key>
void ExpectEveryKeyAtItsPosition(const BuiltIndex& index, const std::vector<Key>& keys) {
  KeyIndex view = index.View();
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(view.Find(keys[i]), i) << i;
}

// key + delta, wrapping at the ends of the 64-bit range as the index's offsets do.
int64_t Near(int64_t key, int64_t delta) {
  return static_cast<int64_t>(static_cast<uint64_t>(key) + static_cast<uint64_t>(delta));
}

TEST(TableIndex, EachKindOfIndexMapsEveryKeyToItsRow) {
  std::vector<int64_t> paged;
  for (int64_t curve = 1; curve <= 3; ++curve) {
    for (int64_t level = 0; level <= 255; ++level) paged.push_back(curve * 10000 + level);
  }
  // The equipment ids: the default missile, missiles, planets and head icons.
  std::vector<int64_t> equipment = {30000001};
  for (int64_t id = 30000010; id <= 30000070; id += 10) equipment.push_back(id);
  for (int64_t id = 30010010; id <= 30010170; id += 10) equipment.push_back(id);
  for (int64_t id = 30060010; id <= 30060050; id += 10) equipment.push_back(id);
  std::vector<int64_t> hashed = {std::numeric_limits<int64_t>::min() + 1, -700000, 3,
                                 int64_t{1} << 40, std::numeric_limits<int64_t>::max()};
  struct Case {
    const char* name;
    std::vector<int64_t> keys;
    IndexKind kind;
  };
  const Case cases[] = {
      {"dense from one", {1, 2, 3, 4}, IndexKind::kDense},
      {"dense through zero", {-2, -1, 0, 1}, IndexKind::kDense},
      {"one key", {30000001}, IndexKind::kDense},
      {"gaps", {1, 3, 9, 10, 40}, IndexKind::kDirect},
      {"clusters", paged, IndexKind::kPaged},
      {"equipment ids", equipment, IndexKind::kPaged},
      {"a few far apart", {1, 1000000, 2000000}, IndexKind::kHashed},
      {"scattered", hashed, IndexKind::kHashed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto index = BuildIndex(c.keys);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->kind, c.kind);
    ExpectEveryKeyAtItsPosition(*index, c.keys);
    KeyIndex view = index->View();
    std::set<int64_t> keys(c.keys.begin(), c.keys.end());
    for (int64_t key : c.keys) {
      for (int64_t other :
           {Near(key, -1), Near(key, 1), Near(key, 300), key ^ (int64_t{1} << 33)}) {
        if (keys.count(other) != 0) continue;
        uint32_t at = view.Find(other);
        // Direct indexes know their keys; a hashed one may land on a row whose key differs,
        // which the lookup's compare rejects.
        if (c.kind != IndexKind::kHashed) {
          EXPECT_EQ(at, kNoRow) << other;
        } else if (at != kNoRow) {
          EXPECT_NE(c.keys[at], other);
        }
      }
    }
  }
}

TEST(TableIndex, TextKeysOfEveryLengthAreHashedApart) {
  // Keys that differ in one byte, at every position of every length up to 40 (the hash reads
  // a word at a time, with a short tail read its own way).
  std::vector<std::string> storage;
  for (size_t length = 1; length <= 40; ++length) {
    std::string base(length, 'k');
    storage.push_back(base);
    for (size_t at = 0; at < length; ++at) {
      std::string other = base;
      other[at] = 'q';
      storage.push_back(other);
    }
  }
  std::vector<std::string_view> keys(storage.begin(), storage.end());
  auto index = BuildIndex(keys);
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->kind, IndexKind::kHashed);
  ExpectEveryKeyAtItsPosition(*index, keys);

  auto none = BuildIndex(std::vector<std::string_view>{});
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->View().Find(std::string_view("x")), kNoRow);
}

TEST(TableIndex, RangeIndexGivesTheFirstRowHoldingEachValue) {
  auto rows = BuildRangeIndex({0, 3, 3, 8}, {2, 7, 9, 8});
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(*rows, (std::vector<uint16_t>{0, 0, 0, 1, 1, 1, 1, 1, 2, 2}));
  auto gap = BuildRangeIndex({-5, 4}, {1, 4});
  ASSERT_TRUE(gap.has_value());
  EXPECT_EQ(*gap, (std::vector<uint16_t>{0, 0, kNoRow, kNoRow, 1}));
  EXPECT_FALSE(BuildRangeIndex({0}, {tablegen::kMaxRangeValue + 1}).has_value());
}

TEST(TableIndex, TierByCountAgreesWithTheTiersRanges) {
  for (int64_t cups = -3; cups <= 1560; ++cups) {
    const RankCupRow* expected = nullptr;
    for (const RankCupRow& row : cfg_rankcupdata()) {
      if (row.m_cupNum <= cups && cups <= row.m_cupMax) {
        expected = &row;
        break;
      }
    }
    EXPECT_EQ(FindRowByValue<RankCupRow>(cups), expected) << cups;
  }
}

// A packed cell is made into its member from the blob: a text at its place, an absent optional
// text as no text (not as an empty one), a number as it is.
TEST(PackedRows, ACellIsMadeFromItsPlaceInTheBlob) {
  constexpr char kBlob[] = "abcdef";
  EXPECT_EQ(Unpack<std::string_view>(PackedText{2, 3}, kBlob), "cde");
  EXPECT_EQ(Unpack<std::string_view>(PackedText{6, 0}, kBlob), "");
  EXPECT_EQ(Unpack<std::optional<std::string_view>>(PackedText{0, 0}, kBlob),
            std::optional<std::string_view>(""));
  EXPECT_EQ(Unpack<std::optional<std::string_view>>(PackedText{0, PackedText::kAbsent}, kBlob),
            std::nullopt);
  EXPECT_EQ(Unpack<int32_t>(int32_t{-7}, kBlob), -7);
}

}  // namespace
}  // namespace orbit
