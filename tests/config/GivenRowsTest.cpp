// The rows the design gives are in the tables exactly as given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "orbit/config/ConfigData.hpp"
#include "orbit/tables/TableLookup.hpp"

namespace orbit {
namespace {

// The folder shared by most icon paths, so the expected values below add only the atlas name.
const std::string kTex = "Assets/ABRes/UI/Common/Texture/";

// Each range starts one above the end of the one before it, as in 0 to 14 and then 15 to 29, and
// the small cup number starts again at 1 when the big one rises. Row 46 is a single point, with
// 1550 as both ends.
TEST(GivenRowsTest, RankTiers) {
  struct Given {
    int32_t id, num, max, protect, correct, major, stars;
  };
  const Given rows[] = {{1, 0, 14, -1, 1, 1, 1},   {2, 15, 29, 1, 1, 1, 2},
                        {3, 30, 44, 1, 1, 1, 3},   {4, 45, 59, 1, 1, 1, 4},
                        {5, 60, 74, 1, 1, 1, 5},   {6, 75, 94, -1, 1, 2, 1},
                        {7, 95, 114, 1, 1, 2, 2},  {8, 115, 134, 1, 1, 2, 3},
                        {9, 135, 154, 1, 1, 2, 4}, {46, 1550, 1550, 0, 0, 10, 0}};
  for (const Given& g : rows) {
    const RankCupRow* r = FindRow<RankCupRow>(g.id);
    ASSERT_NE(r, nullptr) << g.id;
    // The numbers are compared as one vector, so a failure prints the whole row and not just the
    // first column that differs.
    EXPECT_EQ((std::vector<int32_t>{r->m_cupNum, r->m_cupMax, r->m_protect, r->m_correct,
                                    r->bigcup_num, r->smallcup_num}),
              (std::vector<int32_t>{g.num, g.max, g.protect, g.correct, g.major, g.stars}))
        << g.id;
    // Icons follow the big cup number, not the row id: row 46 uses rank_small_10 and rank_10. Only
    // the name key below is built from the id.
    EXPECT_EQ(r->icon, "rank_small_" + std::to_string(g.major));
    EXPECT_EQ(r->iconbig, "rank_" + std::to_string(g.major));
    EXPECT_EQ(r->iconPath, kTex + "rank");
    EXPECT_EQ(r->m_rankName, "cfg_rankcupdata_m_cupNum_" + std::to_string(g.id));
  }
}

TEST(GivenRowsTest, ExperiencePerLevel) {
  // The row is dereferenced at once, so this helper suits only levels that are in the table.
  auto exp = [](int32_t level) { return FindRow<PlayerLvUpRow>(level)->exp; };
  // The first five levels follow no single step and are listed one by one; the array starts at
  // level 1, hence the l - 1.
  const int32_t first[] = {60, 120, 160, 200, 240};
  for (int32_t l = 1; l <= 5; ++l) EXPECT_EQ(exp(l), first[l - 1]) << l;
  // From level 6 the cost grows by 50 a level: 290 at level 6 and 290 + 50 * 5 = 540 at level 11.
  for (int32_t l = 6; l <= 11; ++l) EXPECT_EQ(exp(l), 290 + 50 * (l - 6)) << l;
  // From level 12 the step is 60: 600 at level 12 and 600 + 60 * 34 = 2640 at level 46.
  for (int32_t l = 12; l <= 46; ++l) EXPECT_EQ(exp(l), 600 + 60 * (l - 12)) << l;
  // 2710 is 70 above level 46, so the step of 60 ends there and the formula must not be stretched
  // to this level.
  EXPECT_EQ(exp(47), 2710);
  EXPECT_EQ(exp(255), 0);
}

TEST(GivenRowsTest, LevelTargets) {
  struct Given {
    int32_t key, min, max, item;
    const char* atlas;
    const char* icon;
    // The number at the end of the text keys. It is listed separately because it is not always the
    // row's key: key 8 uses the texts numbered 9, and key 9 those numbered 8.
    int suffix;
  };
  const Given rows[] = {{1, 1, 2, 30010050, "skinicon", "Star05", 1},
                        {2, 2, 6, 30000060, "bulleticon", "bullet06", 2},
                        {3, 6, 9, 30010120, "skinicon", "Star12", 3},
                        {4, 9, 11, 30000070, "bulleticon", "bullet07", 4},
                        {5, 11, 13, 30010140, "skinicon", "Star14", 5},
                        {6, 13, 15, 30010020, "skinicon", "Star02", 6},
                        {7, 15, 18, 30000040, "bulleticon", "bullet04", 7},
                        {8, 18, 22, 30010040, "skinicon", "Star04", 9},
                        {9, 22, 20, 30010130, "skinicon", "Star13", 8},
                        {10, 20, 23, 30010070, "skinicon", "Star07", 10},
                        {11, 23, 25, 30000020, "bulleticon", "bullet02", 11},
                        {12, 25, 27, 30010080, "skinicon", "Star08", 12},
                        {13, 27, 30, 30010030, "skinicon", "Star03", 13},
                        {14, 30, 32, 30010160, "skinicon", "Star16", 14}};
  // All the rows are given here, so the count also catches an extra row that the loop would never
  // look up.
  ASSERT_EQ(cfg_target().size(), 14u);
  for (const Given& g : rows) {
    const TargetRow* r = FindRow<TargetRow>(g.key);
    ASSERT_NE(r, nullptr) << g.key;
    // The row repeats its own key in Index, and the two must stay equal.
    EXPECT_EQ(r->Index, g.key);
    EXPECT_EQ(r->TargetType, 1);
    EXPECT_EQ(r->LockType, 2);
    EXPECT_EQ((std::vector<int32_t>{r->TargetMinParam, r->TargetMaxParam, r->TypeId}),
              (std::vector<int32_t>{g.min, g.max, g.item}))
        << g.key;
    // The atlas depends on the kind of item: skins use skinicon and missiles bulleticon, and icon
    // names a sprite inside it.
    EXPECT_EQ(r->iconPath, kTex + g.atlas);
    EXPECT_EQ(r->icon, g.icon);
    EXPECT_EQ(r->AdvanceTips, "cfg_target_AdvanceTips_" + std::to_string(g.suffix));
    EXPECT_EQ(r->UnlockTips, "cfg_target_UnlockTips_" + std::to_string(g.suffix));
  }
}

TEST(GivenRowsTest, GalaxyStars) {
  struct Given {
    int32_t id, layer, type, sortId, level, orbit, rotate;
    const char* effect;
  };
  // The first nine rows are the whole of galaxy 0 in sortId order. The ids do not follow that
  // order: 10009 comes first and 10007 last, so sortId is the only guide to the sequence.
  const Given rows[] = {{10009, 0, 0, 1, 1, -25, -40, "TX_shuixing"},
                        {10008, 0, 0, 2, 2, -10, -80, "TX_jinxing"},
                        {10001, 0, 0, 3, 3, -10, -100, "TX_diqiu"},
                        {10002, 0, 0, 4, 6, -10, -50, "TX_huoxing"},
                        {10003, 0, 0, 5, 9, -4, -40, "TX_muxing"},
                        {10004, 0, 0, 6, 11, -4, -25, "TX_tuxing"},
                        {10005, 0, 0, 7, 13, -2, -40, "TX_tianwangxing"},
                        {10006, 0, 0, 8, 15, -3, -40, "TX_haiwangxing"},
                        {10007, 0, 0, 9, 18, -1, 30, "TX_mingwangxing"},
                        {11210, 3, 12, 10, 127, 0, 0, "Pisces"}};
  for (const Given& g : rows) {
    // A galaxy row is held as an optional value here, while most other tables in these tests hand
    // out a pointer.
    std::optional<GalaxyRow> r = FindRow<GalaxyRow>(g.id);
    ASSERT_TRUE(r.has_value()) << g.id;
    EXPECT_EQ((std::vector<int32_t>{r->layer, r->type, r->sortId, r->level, r->Orbit_Speed,
                                    r->Rotate_Speed}),
              (std::vector<int32_t>{g.layer, g.type, g.sortId, g.level, g.orbit, g.rotate}))
        << g.id;
    EXPECT_EQ(r->des2, g.effect);
    EXPECT_EQ(r->des1, "cfg_galaxy_star_" + std::to_string(g.id));
    // The galaxy text is keyed by type, so all stars of one galaxy share it, while des1 above is
    // keyed by the star's own id.
    EXPECT_EQ(r->des3, "cfg_galaxy_galaxy_" + std::to_string(g.type));
  }
  int32_t last = 0;
  for (const GalaxyRow& r : cfg_galaxy()) {
    // Starting from 0 is enough because sortId counts from 1.
    if (r.type == 12) last = std::max(last, r.sortId);
  }
  EXPECT_EQ(last, 10);  // 11210 is the last star of the last galaxy
  // Rows of this table are found by a text key, not a number.
  const ConfigRow* layers = FindRow<ConfigRow>("galaxyLv");
  ASSERT_NE(layers, nullptr);
  // Each pair is the first level of a layer and the layer itself: 18~1 means that layer 1 begins
  // at level 18. Level lookups depend on these bounds, so changing them moves the results of
  // GetGalaxyLayerByLv.
  EXPECT_EQ(layers->value.text, "1~0;18~1;52~2;88~3");
}

// Row n spreads n missiles over groups, and the group sizes add up to n: row 13 is 6 + 3 + 3 + 1.
// The list starts at row 1, so row n is at index n - 1.
TEST(GivenRowsTest, MissileGroups) {
  const std::vector<std::vector<int32_t>> first = {{1},
                                                   {2},
                                                   {3},
                                                   {3, 1},
                                                   {3, 2},
                                                   {3, 3},
                                                   {3, 3, 1},
                                                   {3, 3, 2},
                                                   {3, 3, 3},
                                                   {4, 3, 3},
                                                   {5, 3, 3},
                                                   {6, 3, 3},
                                                   {6, 3, 3, 1},
                                                   {6, 3, 3, 2},
                                                   {6, 3, 3, 3},
                                                   {6, 3, 3, 3, 1},
                                                   {6, 3, 3, 3, 2},
                                                   {6, 3, 3, 3, 3},
                                                   {6, 4, 3, 3, 3},
                                                   {6, 5, 3, 3, 3},
                                                   {6, 6, 3, 3, 3},
                                                   {6, 6, 4, 3, 3},
                                                   {6, 6, 5, 3, 3},
                                                   {6, 6, 6, 3, 3},
                                                   {6, 6, 6, 4, 3}};
  // Collects the groups that are present, in column order. Unused columns are left out, so rows
  // with different numbers of groups can be compared with short lists.
  auto groups = [](const MissileCountRow& r) {
    std::vector<int32_t> out;
    for (const auto* g : {&r.army1, &r.army2, &r.army3, &r.army4, &r.army5, &r.army6, &r.army7,
                          &r.army8, &r.army9, &r.army10}) {
      // g points to an optional column: *g asks whether the group exists and **g reads its size.
      if (*g) out.push_back(**g);
    }
    return out;
  };
  ASSERT_EQ(cfg_MissileCount().size(), 120u);
  for (size_t n = 1; n <= first.size(); ++n) {
    const MissileCountRow* r = FindRow<MissileCountRow>(n);
    ASSERT_NE(r, nullptr) << n;
    EXPECT_EQ(groups(*r), first[n - 1]) << n;
    // num is the number of groups, not of missiles: row 13 has four groups, so its num is 4.
    EXPECT_EQ(r->num, static_cast<int32_t>(first[n - 1].size())) << n;
  }
  const MissileCountRow* top = FindRow<MissileCountRow>(120);
  ASSERT_NE(top, nullptr);
  // The last row uses all ten columns, and its groups add up to 120: four of 15, three of 12, two
  // of 9 and one of 6.
  EXPECT_EQ(groups(*top), (std::vector<int32_t>{15, 15, 15, 15, 12, 12, 12, 9, 9, 6}));
}

TEST(GivenRowsTest, Equipment) {
  // The attribute and skill cells are compared as raw text, before any splitting, so a change in
  // separators or order shows here.
  struct Given {
    int32_t id, type;
    const char *base, *growth, *add, *skill;
    int32_t curve;
    const char *icon, *model;
    int32_t goods;
  };
  // A cell of "0" stands for nothing there: no skill, or no model. In the last column, goods 0
  // marks an item that no shop sells, such as 30000010.
  const Given rows[] = {
      {30010010, 1, "2~100", "2~15600", "3~30", "0", 1, "planet_blue", "0", 10010},
      {30010020, 1, "2~65", "2~18200", "3~35;12~10", "30010020", 1, "Star02",
       "Cell/Star02/Prefab/Star02", 10020},
      {30010030, 1, "2~28", "2~17400", "3~33;14~10", "30010030", 2, "Star03",
       "Cell/Star03/Prefab/Star03", 10030},
      {30010040, 1, "2~82", "2~18900", "3~33;13~22", "30010040", 2, "Star04",
       "Cell/Star04/Prefab/Star04", 10040},
      {30010050, 1, "2~80", "2~18800", "3~32;13~15", "30010050", 1, "Star05",
       "Cell/Star05/Prefab/Star05", 10050},
      {30010060, 1, "2~19", "2~17200", "3~34;14~15", "30010060", 3, "Star06",
       "Cell/Star06/Prefab/Star06", 10060},
      {30000010, 0, "1~41", "1~17100", "5~42", "0", 2, "missle10", "0", 0}};
  for (const Given& g : rows) {
    const EquipRow* r = FindRow<EquipRow>(g.id);
    ASSERT_NE(r, nullptr) << g.id;
    EXPECT_EQ(r->Name, "cfg_equip_Name_" + std::to_string(g.id));
    EXPECT_EQ(r->EquipType, g.type);
    EXPECT_EQ(r->baseAttr.text, g.base);
    EXPECT_EQ(r->growthAttr.text, g.growth);
    EXPECT_EQ(r->addAttr.text, g.add);
    EXPECT_EQ(r->skill.text, g.skill);
    // The curve selects the strengthening rows: curve 3 uses keys from 30000 to 30255.
    EXPECT_EQ(r->uiStrengthType, g.curve);
    EXPECT_EQ(r->icon, g.icon);
    EXPECT_EQ(r->modelPath, g.model);
    EXPECT_EQ(r->uiShopItemId, g.goods);
    EXPECT_EQ(r->bulletType, 0);
    EXPECT_EQ(r->addAttrDes, "0");
    // Skins leave the missile columns at their empty values, "0" for text and 0 for the scale.
    // 30010010 also differs from the other skins given here in taking its icon from an atlas of
    // its own.
    if (g.type == 1) {
      EXPECT_EQ(r->MisslePath, "0");
      EXPECT_EQ(r->MissleColor, "0");
      EXPECT_EQ(r->MissleScale, 0);
      EXPECT_EQ(r->iconPath,
                g.id == 30010010 ? "Assets/ABRes/Entity/Cell/star01/planet01" : kTex + "skinicon");
    }
  }
  // The row is known to exist, because the loop above would have ended the test if 30000010 were
  // missing.
  const EquipRow* missile = FindRow<EquipRow>(30000010);
  EXPECT_EQ(missile->iconPath, kTex + "missleicon");
  EXPECT_EQ(missile->MisslePath, "Assets/ABRes/Entity/Missle/Texture/missle");
  EXPECT_EQ(missile->MissleScale, 0.8);
  // Ten sprite names are joined by '~'. Their order is the numbering used by GetMissileIcon, where
  // 1 is the first name and 10 the last, so reordering them changes which sprite each number
  // shows.
  EXPECT_EQ(missile->MissleColor,
            "bullet_blue1_10~bullet_yellow1_10~bullet_blue2_10~bullet_yellow2_10~bullet_yellow3_10~"
            "bullet_blue3_10~bullet_yellow4_10~bullet_blue4_10~bullet_yellow5_10~bullet_blue5_10");
}

TEST(GivenRowsTest, StrengtheningCurveOne) {
  // Each pair is the price of the next step and the sum paid so far, so a sum is the previous sum
  // plus the previous price: level 9 is {2, 13}, and level 10 therefore starts with 13 + 2 = 15.
  // The position in the array is the level.
  const std::pair<int32_t, int32_t> rows[] = {{1, 0},  {1, 1},  {1, 2},  {1, 3},   {1, 4},  {2, 5},
                                              {2, 7},  {2, 9},  {2, 11}, {2, 13},  {8, 15}, {8, 23},
                                              {8, 31}, {8, 39}, {8, 47}, {21, 55}, {21, 76}};
  for (int32_t level = 0; level < 17; ++level) {
    // The keys of curve 1 start at 10000, so level 16 is row 10016.
    const EquipStrengthenRow* r = FindRow<EquipStrengthenRow>(10000 + level);
    ASSERT_NE(r, nullptr) << level;
    EXPECT_EQ(r->uiStrengthenTypeId, 1);
    EXPECT_EQ(r->uiStrengthenLevel, level);
    EXPECT_EQ(std::make_pair(r->uiUpgrade, r->uiReset), rows[level]) << level;
  }
  // This row belongs to curve 3, not curve 1: it is the top level, with no further price.
  const EquipStrengthenRow* top = FindRow<EquipStrengthenRow>(30255);
  EXPECT_EQ(std::make_pair(top->uiUpgrade, top->uiReset), std::make_pair(0, 583440));
}

TEST(GivenRowsTest, ShopGoods) {
  // lockType decides how lockParam is read. With 10, the level lock, it is the level needed, and
  // the text repeats it: 15 goes with "15级解锁". With 100 the item has to be bought, so the
  // parameter is 0 and the text is "购买".
  struct Given {
    int32_t id, shop, item, price, levelLimit, lockType, lockParam;
    const char* lockDes;
    int32_t sort, animation;
  };
  const Given rows[] = {{10010, 1, 30010010, 10, 1, 10, 1, "1级解锁", 999, 0},
                        {10020, 1, 30010020, 100, 1, 10, 15, "15级解锁", 40, 1},
                        {10030, 1, 30010030, 300, 1, 10, 30, "30级解锁", 90, 1},
                        {10040, 1, 30010040, 100, 1, 10, 22, "22级解锁", 60, 1},
                        {10050, 1, 30010050, 100, 1, 10, 2, "2级解锁", 10, 1},
                        {10060, 1, 30010060, 600, 10, 100, 0, "购买", 120, 1},
                        {20160, 2, 30000070, 300, 1, 10, 11, "11级解锁", 110, 0}};
  for (const Given& g : rows) {
    const ShopGoodsRow* r = FindRow<ShopGoodsRow>(g.id);
    ASSERT_NE(r, nullptr) << g.id;
    // The goods id and the item id are separate numbers: goods 20160 in shop 2 sells item
    // 30000070, so neither can be worked out from the other by one rule.
    EXPECT_EQ((std::vector<int32_t>{r->uiShopId, r->uiItemId, r->uiItemPrice, r->uiLevelLimit,
                                    r->uiLockType, r->uiLockParam, r->uiSort, r->uiIsAnimation}),
              (std::vector<int32_t>{g.shop, g.item, g.price, g.levelLimit, g.lockType, g.lockParam,
                                    g.sort, g.animation}))
        << g.id;
    EXPECT_EQ(r->uiLockDes, g.lockDes);
    EXPECT_EQ(r->szName, "cfg_shopgoods_uiShopItemId_" + std::to_string(g.id));
  }
  // Every goods row has the form of the given ones.
  for (const ShopGoodsRow& r : cfg_shopgoods()) {
    // These columns are the same for every goods row: one piece per purchase, paid in item
    // 40100102, and one purchase at most. A new row with other values fails here even though it is
    // not among the given ones.
    EXPECT_EQ(
        (std::vector<int32_t>{r.uiItemNum, r.uiMoneyType, r.uiRefreshWeight, r.uiVIPLimit,
                              r.uiRefreshType, r.uiShopLevelLimit, r.uiMaxBuyTimes, r.uiItemType}),
        (std::vector<int32_t>{1, 40100102, 0, 0, 0, 0, 1, 3}))
        << r.uiShopItemId;
  }
  // Only some of the goods are listed above, so the size is held within bounds instead of to one
  // number.
  EXPECT_GE(cfg_shopgoods().size(), 20u);
  EXPECT_LE(cfg_shopgoods().size(), 28u);
}

TEST(GivenRowsTest, SkillsAndAttributes) {
  // The skill id equals the id of the item that carries it. Several skills share an icon and
  // differ in SkillColor: skillicon_03 appears with colours 1, 2, 3 and 4.
  const std::tuple<int32_t, int32_t, const char*> skills[] = {
      {30000020, 3, "skillicon_07"}, {30000050, 3, "skillicon_08"}, {30010050, 1, "skillicon_02"},
      {30010040, 2, "skillicon_02"}, {30010080, 3, "skillicon_02"}, {30010020, 1, "skillicon_01"},
      {30010070, 2, "skillicon_01"}, {30010090, 3, "skillicon_01"}, {30010120, 1, "skillicon_03"},
      {30010130, 2, "skillicon_03"}, {30010160, 3, "skillicon_03"}, {30010170, 4, "skillicon_03"},
      {30010100, 2, "skillicon_06"}, {30010150, 3, "skillicon_04"}, {30010140, 1, "skillicon_05"},
      {30010030, 2, "skillicon_05"}, {30010060, 3, "skillicon_05"}};
  // The list is complete, so the size is exact, and a skill added to the table must be added here
  // too.
  ASSERT_EQ(cfg_skill().size(), 17u);
  for (auto [id, color, icon] : skills) {
    const SkillRow* r = FindRow<SkillRow>(id);
    ASSERT_NE(r, nullptr) << id;
    EXPECT_EQ(r->SkillColor, color) << id;
    EXPECT_EQ(r->icon, icon) << id;
    EXPECT_EQ(r->iconPath, kTex + "skill");
    EXPECT_EQ(r->SkillName, "cfg_skill_SkillName_" + std::to_string(id));
    EXPECT_EQ(r->SkillDes, "cfg_skill_SkillDes_" + std::to_string(id));
  }
  // The columns are AttrId, AttrSort, Scale, IsDisplay and IsSign, in the order of the comparison
  // below. Sorting does not follow the id: attribute 4 has sort number 9, while attribute 5 has 4.
  const std::array<std::array<int32_t, 5>, 14> attrs = {{{1, 1, 1, 1, 0},
                                                         {2, 2, 1, 1, 0},
                                                         {3, 3, 1, 1, 0},
                                                         {4, 9, 100, 0, 0},
                                                         {5, 4, 1, 1, 0},
                                                         {6, 8, 100, 0, 1},
                                                         {7, 997, 100, 0, 0},
                                                         {8, 998, 100, 0, 0},
                                                         {9, 999, 100, 0, 0},
                                                         {10, 10, 100, 0, 1},
                                                         {11, 11, 100, 0, 1},
                                                         {12, 5, 1, 0, 1},
                                                         {13, 6, 1, 0, 1},
                                                         {14, 7, 1, 0, 0}}};
  ASSERT_EQ(cfg_attrid().size(), 14u);
  for (const auto& a : attrs) {
    const AttrIdRow* r = FindRow<AttrIdRow>(a[0]);
    ASSERT_NE(r, nullptr) << a[0];
    // The array is built in the same column order as the expected one, so the two orders must be
    // changed together.
    EXPECT_EQ((std::array<int32_t, 5>{r->AttrId, r->AttrSort, r->Scale, r->IsDisplay, r->IsSign}),
              a);
    EXPECT_EQ(r->AttrDes, "cfg_attrid_AttrDes_" + std::to_string(a[0]));
    EXPECT_EQ(r->AttrDisplay, "cfg_attrid_AttrDisplay_" + std::to_string(a[0]));
  }
}

TEST(GivenRowsTest, SmallTables) {
  ASSERT_EQ(cfg_shopall().size(), 2u);
  for (const ShopAllRow& r : cfg_shopall()) {
    EXPECT_EQ(r.szName, "cfg_shopall_szName_" + std::to_string(r.uiShopId));
    // These columns are all unused and 0, so a value set in one of them makes the sum differ from
    // 0.
    EXPECT_EQ(r.uiMoneyType + r.uiRefreshPrice + r.uiVIPRefreshTimes + r.uiScriptId +
                  r.uiRefreshType + r.mRefreshParam + r.uiMaxItem + r.uiSellUpRefresh,
              0);
  }
  ASSERT_EQ(cfg_headicon().size(), 5u);
  for (const HeadIconRow& r : cfg_headicon()) {
    // The icon id follows from the index: index 1 gives 30060010 and index 5 gives 30060050.
    EXPECT_EQ(r.iconId, 30060000 + 10 * r.index);
    EXPECT_EQ(r.iconType, 1);
  }
  const std::tuple<int32_t, int32_t, const char*> topups[] = {
      {1, 80, "6 RMB"},     {2, 500, "30 RMB"},   {3, 1200, "68 RMB"},
      {4, 2500, "128 RMB"}, {5, 6500, "328 RMB"}, {6, 14000, "648 RMB"}};
  ASSERT_EQ(cfg_goldTopup().size(), 6u);
  for (auto [id, gold, price] : topups) {
    const GoldTopupRow* r = FindRow<GoldTopupRow>(id);
    EXPECT_EQ(r->goldNum, gold);
    EXPECT_EQ(r->priceDesc, price);
    // The product id is built from the amount, not the row id: 80 gives "80gold". Changing goldNum
    // therefore means changing iosID as well.
    EXPECT_EQ(r->iosID, std::to_string(gold) + "gold");
    EXPECT_EQ(r->icon, "recharge-0" + std::to_string(id));
    EXPECT_EQ(r->name, "cfg_goldTopup_" + std::to_string(id));
  }
  ASSERT_EQ(cfg_expression().size(), 4u);
  for (const ExpressionRow& r : cfg_expression()) {
    // The artwork numbers are 4 ahead of the ids, so ids 1 to 4 use 05 to 08. The leading 0 is
    // part of the literal text and fits only while the sum has one digit.
    std::string n = std::to_string(r.Id + 4);
    EXPECT_EQ(r.icon, "expression-0" + n);
    EXPECT_EQ(r.modelPath, "Animation/Expression/Prefab/Expression0" + n);
    EXPECT_EQ(r.iconPath, kTex + "interface_2");
    EXPECT_EQ(r.Tips, "cfg_expression_Tips_" + std::to_string(r.Id));
  }
  ASSERT_EQ(cfg_item().size(), 2u);
  for (const ItemRow& r : cfg_item()) {
    // The type is the end of the item id: 40100102, the item that shop goods are priced in, has
    // type 102, and the other item has 101.
    EXPECT_EQ(r.Type, r.Id == 40100102 ? 102 : 101);
    // Both items share these values, including a stack limit of 999, and differ in type.
    EXPECT_EQ((std::vector<int32_t>{r.ReqLevel, r.Quality, r.MaxLayed, r.CanUse, r.ScriptId,
                                    r.Param, r.BuyPrice, r.SellPrice, r.BuyDiamond, r.AttrId}),
              (std::vector<int32_t>{1, 1, 999, 0, 7, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r.icon, "skin-SZ_huobi");
  }
  ASSERT_EQ(cfg_roomwaitTipdata().size(), 23u);
  for (const RoomWaitTipRow& r : cfg_roomwaitTipdata()) {
    // Each tip's text key is built from its own index, so the key and the index have to change
    // together.
    EXPECT_EQ(r.tipContent, "cfg_roomwaitTipdata_tipContent_" + std::to_string(r.index));
  }
  // These settings come from ConfigData and not from a table row. They are compared exactly, with
  // no tolerance.
  EXPECT_EQ(ConfigData::skinReset.freeReset, 0.6);
  EXPECT_EQ(ConfigData::skinReset.spendReset, 1.0);
  EXPECT_EQ(ConfigData::skinReset.spendMoney, 200);
}

TEST(GivenRowsTest, NicknamesAreWholeAndDistinct) {
  auto names = cfg_randomname();
  ASSERT_EQ(names.size(), 28620u);
  // The set holds views, not copies, so the text they point to must outlive it.
  std::set<std::string_view> seen;
  for (const RandomNameRow& r : names) {
    // A name may be absent from a row, and the lines below dereference it, so this has to end the
    // test first.
    ASSERT_TRUE(r.name1) << r.id;
    EXPECT_FALSE(r.name1->empty()) << r.id;
    // insert reports false in second when the text is already there, which is how a duplicate is
    // found without comparing every pair.
    EXPECT_TRUE(seen.insert(*r.name1).second) << *r.name1;
  }
  // This looks for a nickname that equals a blocking word as a whole; a nickname that only
  // contains one does not fail here.
  for (const BlockingWordRow& w : cfg_blockingWords()) EXPECT_FALSE(seen.contains(w.word));
}

}  // namespace
}  // namespace orbit
