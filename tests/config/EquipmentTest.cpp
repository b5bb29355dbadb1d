/*
 * These tests read the equipment, skill, missile, head icon, expression and shop tables through
 * DataUtil. Each test gets a fresh runtime whose host records log lines, and many tests check that
 * record along with the returned value. Between them they fix the difference between a missing
 * row, which is usually logged, and a row that merely has nothing in a column, which is silent.
 * Strengthening rows are checked both through an item and directly by key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.hpp"

namespace orbit {
namespace {

// GoogleTest builds a new fixture for every test, so tables, state and log lines do not carry over
// from one test to the next.
struct EquipmentTest : ::testing::Test {
  testing::TestRuntime t;
  // This refers into t, so t must stay declared above it: members are initialised in declaration
  // order.
  DataUtil& data = t.runtime.dataUtil;
  const std::vector<std::string>& Log() const { return t.host.log.Lines(); }
};

// Copies the pairs into a vector that EXPECT_EQ can compare and print. An absent value becomes an
// empty vector, so a test that cares about the difference has to check has_value itself.
std::vector<AttrPair> Pairs(const std::optional<AttrPairs>& pairs) {
  if (!pairs) return {};
  return {pairs->begin(), pairs->end()};
}

// In a cell, ';' separates the pairs and '~' separates the two halves of a pair: "3~35;12~10"
// gives {3, 35} and {12, 10}, both kept as text. A cell of "0" means there are no attributes and
// gives nullopt, not an empty list.
TEST_F(EquipmentTest, SplitStringOfEquip) {
  struct Case {
    std::string_view cell;
    std::optional<std::vector<AttrPair>> pairs;
  };
  const Case cases[] = {
      {"2~65", std::vector<AttrPair>{{"2", "65"}}},
      {"3~35;12~10", std::vector<AttrPair>{{"3", "35"}, {"12", "10"}}},
      {"1~41;5~42;6~1500", std::vector<AttrPair>{{"1", "41"}, {"5", "42"}, {"6", "1500"}}},
      {"0", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<AttrPairs> split = DataUtil::SplitStringOfEquip(c.cell);
    // Presence must agree before either optional is dereferenced below.
    ASSERT_EQ(split.has_value(), c.pairs.has_value()) << c.cell;
    if (!split) continue;
    EXPECT_EQ(Pairs(split), *c.pairs) << c.cell;
    // Pairs walks from begin to end, so size() is not exercised by the line above and needs its
    // own check.
    EXPECT_EQ(split->size(), c.pairs->size()) << c.cell;
  }
}

TEST_F(EquipmentTest, AttributesAndSkillsOfASkin) {
  // Planet 30010010 has no skill, and one extra attribute.
  EXPECT_TRUE(data.GetSkills(30010010).empty());
  // The cell holds "3~30" and comes back as a single pair.
  EXPECT_EQ(Pairs(data.GetOtherAttrOfEquip(30010010)), (std::vector<AttrPair>{{"3", "30"}}));
  std::optional<EquipBaseAttrs> base = data.GetBaseAttrOfEquip(30010020);
  ASSERT_TRUE(base);
  EXPECT_EQ(Pairs(base->base), (std::vector<AttrPair>{{"2", "65"}}));
  EXPECT_EQ(Pairs(base->growth), (std::vector<AttrPair>{{"2", "18200"}}));
  // Skill ids come back as text, while rows are looked up by TableKey, hence the explicit
  // conversion below.
  IdList skills = data.GetSkills(30010020);
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(skills[0], "30010020");
  const SkillRow* skill = data.GetSkillData(TableKey(skills[0]));
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->icon, "skillicon_01");
  // Head icons have no attributes at all.
  std::optional<EquipBaseAttrs> head = data.GetBaseAttrOfEquip(30060010);
  // Two levels of absence are in play. The outer optional says that the row exists, the inner ones
  // that its cells hold no attributes.
  ASSERT_TRUE(head);
  EXPECT_FALSE(head->base);
  EXPECT_FALSE(head->growth);
  // None of the lookups above may log: an item without skills or attributes is ordinary data, not
  // a missing row.
  EXPECT_TRUE(Log().empty());
}

TEST_F(EquipmentTest, ColumnsOfAnEquipmentRow) {
  EXPECT_EQ(data.GetSkinPath(30010020), "Cell/Star02/Prefab/Star02");
  std::optional<EquipIcon> icon = data.GetIcon(30010010);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->iconPath, "Assets/ABRes/Entity/Cell/star01/planet01");
  EXPECT_EQ(icon->icon, "planet_blue");
  // The type tells the kinds of item apart: 0 for a missile and 6 for a head icon, while skins
  // such as 30010010 have type 1.
  EXPECT_EQ(data.GetItemType(30000010), 0);
  EXPECT_EQ(data.GetItemType(30060010), 6);
  EXPECT_EQ(data.GetShopId(30000010), 0);  // sold nowhere
  EXPECT_EQ(data.GetShopId(30010060), 10060);
  // The name column holds a key into the texts, and GetName resolves it, which is why it needs the
  // text table as a second argument.
  EXPECT_EQ(data.GetName(30010010, t.runtime.texts),
            t.runtime.texts.GetText("cfg_equip_Name_30010010"));
  // Both calls return a pointer, so equality means that the text and the number reach the same
  // row.
  EXPECT_EQ(data.GetEquipData("30010010"), data.GetEquipData(30010010));
}

TEST_F(EquipmentTest, MissingRowsAreLoggedAndAbsent) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each one reports
    // whether its lookup came back absent.
    bool (*lookup)(const DataUtil&);
    const char* line;  // nullptr: absent without a log line
  };
  // The log lines are compared exactly, including the tab before the id and the leading space of
  // the attribute line. "12x" is not cut down to 12, and the largest 64-bit id is logged in full,
  // so keys are not narrowed on the way. Asking directly for the skill of 30010010 does log,
  // although GetSkills for the same item is silently empty.
  const Case cases[] = {
      {"equip", [](const DataUtil& d) { return d.GetEquipData(123) == nullptr; },
       "cfg_equip data is not exit ! id = \t123"},
      {"equip by text", [](const DataUtil& d) { return d.GetEquipData("12x") == nullptr; },
       "cfg_equip data is not exit ! id = \t12x"},
      {"equip above every id",
       [](const DataUtil& d) { return d.GetEquipData(UINT64_MAX) == nullptr; },
       "cfg_equip data is not exit ! id = \t18446744073709551615"},
      {"skin path", [](const DataUtil& d) { return !d.GetSkinPath(7); },
       "cfg_equip data is not exit ! id = \t7"},
      {"skills", [](const DataUtil& d) { return d.GetSkills(7).empty(); },
       "cfg_equip data is not exit ! id = \t7"},
      {"skill", [](const DataUtil& d) { return d.GetSkillData(30010010) == nullptr; },
       "cfg_skill data is not exit ! id = \t30010010"},
      {"attribute", [](const DataUtil& d) { return d.GetAttr(15) == nullptr; },
       " cfg_attrid id is not exit : \t15"},
      {"expression", [](const DataUtil& d) { return d.GetExpressionData(5) == nullptr; },
       "不存在 id = \t5"},
      {"strengthening", [](const DataUtil& d) { return d.getStrengthData(40000) == nullptr; },
       nullptr},
      {"head 0 path", [](const DataUtil& d) { return !d.GetHeadIconPath(0); }, nullptr},
      {"head 0 icon", [](const DataUtil& d) { return !d.GetHeadIcon("0"); }, nullptr},
  };
  for (const Case& c : cases) {
    // The log builds up within a test, so it is emptied to leave only the lines of this case.
    t.host.log.Clear();
    EXPECT_TRUE(c.lookup(data)) << c.name;
    if (c.line == nullptr) {
      EXPECT_TRUE(Log().empty()) << c.name;
    } else {
      // Comparing the whole list also requires that the line is written exactly once.
      EXPECT_EQ(Log(), std::vector<std::string>{c.line}) << c.name;
    }
  }
}

// A strengthening row has the key curve * 10000 + level, and the curve comes from the equipment
// row. 30010060 is on curve 3, so level 255 gives 3 * 10000 + 255 = 30255; 30010030 is on curve 2,
// so level 17 gives 20017. Level 256 is past the top and has no row.
TEST_F(EquipmentTest, StrengtheningRows) {
  struct Case {
    TableKey equip;
    int64_t level;
    std::optional<int32_t> key;
  };
  const Case cases[] = {
      {30010060, 255, 30255},  // curve 3 at its top
      {30010010, 0, 10000},    // an unowned curve-1 skin
      {30010030, 17, 20017},
      {30010010, 256, std::nullopt},
  };
  for (const Case& c : cases) {
    const EquipStrengthenRow* row = data.GetSkinStrengthData(c.equip, c.level);
    // This stops the test on a mismatch, so key is known to hold a value whenever row is not null.
    ASSERT_EQ(row != nullptr, c.key.has_value()) << c.equip.Value() << "/" << c.level;
    if (row) {
      EXPECT_EQ(row->uiStrengthenId, *c.key);
    }
  }
  const EquipStrengthenRow* top = data.getStrengthData(30255);
  ASSERT_NE(top, nullptr);
  // The top level has nothing left to buy, so its upgrade price is 0, while uiReset holds the sum
  // of all the steps below it.
  EXPECT_EQ(top->uiUpgrade, 0);
  EXPECT_EQ(top->uiReset, 583440);
}

TEST_F(EquipmentTest, EveryCurveIsCompleteAndResetsWhatWasSpent) {
  // 768 is 3 curves times 256 levels, 0 to 255. With every key found in the loop, the table has no
  // room for other rows.
  ASSERT_EQ(cfg_equipstrengthen().size(), 768u);
  for (int32_t curve = 1; curve <= 3; ++curve) {
    int64_t spent = 0;
    for (int32_t level = 0; level <= 255; ++level) {
      const EquipStrengthenRow* row = data.getStrengthData(curve * 10000 + level);
      ASSERT_NE(row, nullptr) << curve << "/" << level;
      // uiReset at a level is the sum of uiUpgrade over the levels below it. The check must come
      // before the addition: on curve 1 the first five upgrades cost 1 each, so level 5 expects 5,
      // and its own price of 2 counts only from level 6, which expects 7.
      EXPECT_EQ(row->uiReset, spent) << curve << "/" << level;
      spent += row->uiUpgrade;
    }
  }
}

// Id 0 stands for missile 30000001 in each of these getters. It must not be treated as a missing
// row, so the log stays empty.
TEST_F(EquipmentTest, MissileIdZeroIsTheDefaultMissile) {
  EXPECT_EQ(data.GetMissileType(0), data.GetMissileType(30000001));
  EXPECT_EQ(data.GetMissilePath(0), "Assets/ABRes/Entity/Missle/Texture/missle");
  EXPECT_EQ(data.GetMissileScale(0), data.GetMissileScale(30000001));
  EXPECT_EQ(data.GetMissileIcon(0, 1), data.GetMissileIcon(30000001, 1));
  EXPECT_TRUE(Log().empty());
}

// A missile is drawn either from a list of sprites or from a model. Asking for the form it does
// not have gives nullopt and logs an error, while a sprite number past the end of an existing list
// gives nullopt silently. Sprite numbers start at 1, so 10 is the last of the ten sprites of
// 30000010.
TEST_F(EquipmentTest, MissileSpritesAndModels) {
  struct Case {
    const char* name;
    std::optional<std::string_view> (*lookup)(const DataUtil&);
    std::optional<std::string_view> result;
    const char* line;
  };
  const Case cases[] = {
      {"first sprite", [](const DataUtil& d) { return d.GetMissileIcon(30000010, 1); },
       "bullet_blue1_10", nullptr},
      {"tenth sprite", [](const DataUtil& d) { return d.GetMissileIcon(30000010, 10); },
       "bullet_blue5_10", nullptr},
      {"past the end", [](const DataUtil& d) { return d.GetMissileIcon(30000010, 11); },
       std::nullopt, nullptr},
      {"sprite of a model", [](const DataUtil& d) { return d.GetMissileIcon(30000070, 1); },
       std::nullopt, "MissleIconError"},
      {"atlas of a model", [](const DataUtil& d) { return d.GetMissilePath(30000070); },
       std::nullopt, "MisslePathError"},
      {"model", [](const DataUtil& d) { return d.GetMissilePrefab(30000070); },
       "Missle/bullet07/Prefab/bullet07", nullptr},
      {"model of sprites", [](const DataUtil& d) { return d.GetMissilePrefab(30000010); },
       std::nullopt, "MisslePrefabError"},
  };
  for (const Case& c : cases) {
    t.host.log.Clear();
    EXPECT_EQ(c.lookup(data), c.result) << c.name;
    // A null line expects an empty log, so the successful lookups are also checked for not
    // logging.
    EXPECT_EQ(Log(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
        << c.name;
  }
  // Type 1 marks a model; the sprite missile 30000010 has bulletType 0 in its row.
  EXPECT_EQ(data.GetMissileType(30000070), 1);
  EXPECT_EQ(data.GetMissileScale(30000010), 0.8);
}

TEST_F(EquipmentTest, HeadIconsAndExpressionsInOrder) {
  auto heads = data.GetPlayerHeadList();
  ASSERT_EQ(heads.size(), 5u);
  for (size_t i = 0; i < heads.size(); ++i) {
    // The list must be in index order starting at 1, and the icon ids run in steps of 10 from
    // 30060010 to 30060050.
    EXPECT_EQ(heads[i].index, static_cast<int32_t>(i + 1));
    EXPECT_EQ(heads[i].iconId, 30060010 + 10 * static_cast<int32_t>(i));
    EXPECT_TRUE(data.GetHeadIcon(heads[i].iconId));
  }
  EXPECT_EQ(data.GetHeadIconPath(30060010), "Assets/ABRes/UI/Common/Texture/headicon");
  auto expressions = data.GetExpressionDataList();
  ASSERT_EQ(expressions.size(), 4u);
  for (size_t i = 0; i < expressions.size(); ++i) {
    EXPECT_EQ(expressions[i].Id, static_cast<int32_t>(i + 1));
  }
  // Icon numbers are the expression id plus 4, so id 3 shows expression-07.
  EXPECT_EQ(data.GetExpressionData(3)->icon, "expression-07");
}

// The goods are divided by uiShopId into two lists of row pointers, which are ready here without
// any call from the test.
TEST_F(EquipmentTest, ShopListsSplitAtLoad) {
  const auto& shop1 = data.shopData1;
  const auto& shop2 = data.shopData2;
  size_t goods = cfg_shopgoods().size();
  // The two sizes must add up to the whole table, so a row that fell out because of a third shop
  // id would show.
  EXPECT_EQ(shop1.size() + shop2.size(), goods);
  for (const ShopGoodsRow* row : shop1) EXPECT_EQ(row->uiShopId, 1);
  for (const ShopGoodsRow* row : shop2) EXPECT_EQ(row->uiShopId, 2);
  // front() needs at least one element, so this check ends the test first.
  ASSERT_FALSE(shop1.empty());
  EXPECT_EQ(shop1.front()->uiShopItemId, 10010);
  EXPECT_EQ(shop2.back()->uiShopItemId, 20160);
  // The first list is ordered by uiShopItemId, not by uiSort: 10010 comes first although its
  // uiSort is 999.
  EXPECT_TRUE(std::is_sorted(shop1.begin(), shop1.end(),
                             [](auto* a, auto* b) { return a->uiShopItemId < b->uiShopItemId; }));
}

}  // namespace
}  // namespace orbit
