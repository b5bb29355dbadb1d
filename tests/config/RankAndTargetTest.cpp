/*
 * Checks the lookups of DataUtil against literal values from the game's own tables: rank tiers,
 * level tips, items unlocked by level, and experience. A test takes its DataUtil from the runtime
 * in the shared fixture, which gtest builds anew for each test, so a log checked for silence holds
 * only that test's lines. Most tests run a list of cases placed on both sides of a range border.
 * The others walk the raw table rows and check the pattern the rows follow.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TestRuntime.hpp"

namespace orbit {
namespace {

struct ConfigTest : ::testing::Test {
  testing::TestRuntime t;
  // Refers into t, so it must stay declared after it: members are initialised in declaration
  // order.
  DataUtil& data = t.runtime.dataUtil;
};

TEST_F(ConfigTest, RankTierOfATrophyCount) {
  struct Case {
    int64_t cups;
    std::optional<int32_t> tier;
  };
  // Counts come in pairs around a border: 14 is the last of tier 1 and 15 the first of tier 2.
  // From 1550 up the tier stays 46, and a negative count has no tier.
  const Case cases[] = {{0, 1},     {14, 1},    {15, 2},    {74, 5},
                        {75, 6},    {154, 9},   {155, 10},  {1549, 45},
                        {1550, 46}, {1551, 46}, {4000, 46}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    const RankCupRow* row = data.GetRankLv(c.cups);
    if (!c.tier) {
      EXPECT_EQ(row, nullptr) << c.cups;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.cups;
    EXPECT_EQ(row->m_cupId, *c.tier) << c.cups;
  }
}

TEST_F(ConfigTest, RankInfoByIdAsNumberOrText) {
  const RankCupRow* last = data.GetRankInfo(46);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->m_cupNum, 1550);
  EXPECT_EQ(last->m_cupMax, 1550);
  EXPECT_EQ(last->smallcup_num, 0);  // no stars on the top tier
  EXPECT_EQ(last->icon, "rank_small_10");
  // Compares pointers: the text key must reach the very same row as the number.
  EXPECT_EQ(data.GetRankInfo("46"), last);
  EXPECT_EQ(data.GetRankInfo("046"), nullptr);  // not the decimal text of an id
  EXPECT_EQ(data.GetRankInfo(47), nullptr);
  EXPECT_EQ(data.GetRankInfo(0), nullptr);
  EXPECT_TRUE(t.host.log.Lines().empty());  // these misses are silent
}

TEST_F(ConfigTest, TiersComeInMajorTiersOfFiveStars) {
  for (const RankCupRow& row : cfg_rankcupdata()) {
    // The last tier breaks the pattern: its smallcup_num is 0, where the formula below would give
    // 45 % 5 + 1 = 1.
    if (row.m_cupId == 46) continue;
    // Tier 7, for example, gives 6 / 5 + 1 = 2 and 6 % 5 + 1 = 2.
    EXPECT_EQ(row.bigcup_num, (row.m_cupId - 1) / 5 + 1) << row.m_cupId;
    EXPECT_EQ(row.smallcup_num, (row.m_cupId - 1) % 5 + 1) << row.m_cupId;
    EXPECT_EQ(row.m_rankName, "cfg_rankcupdata_m_cupNum_" + std::to_string(row.m_cupId));
  }
  EXPECT_EQ(cfg_rankcupdata().size(), 46u);
}

TEST_F(ConfigTest, LevelTips) {
  struct Case {
    int64_t level;
    int index;
    // 0 is a target still ahead, 1 a target just reached; nullopt expects no tip, and targetIndex
    // is then not read.
    std::optional<int> kind;
    int32_t targetIndex;
  };
  const Case cases[] = {
      {5, 0, 0, 2},              // ahead: row "2" runs 2..5
      {6, 0, 0, 3},              // the next target once level 6 is reached
      {6, 1, 1, 2},              // risen to 6: row "2" is reached
      {7, 1, 0, 3},              // risen, nothing reached: the target ahead
      {21, 0, 0, 8},             // rows "8" and "10" overlap: the first in table order
      {20, 1, 1, 9},             // reached row "9" wins over row "8" holding 20
      {31, 1, 0, 14},            // last target still ahead
      {32, 1, 1, 14},            // and reached
      {32, 0, std::nullopt, 0},  // beyond every range
      {40, 0, std::nullopt, 0},  // no target at 40 ...
      {40, 1, std::nullopt, 0},  // ... with either index
      {5, 2, std::nullopt, 0},   // no other index
      {0, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::optional<LvTip> tip = data.GetLvTip(c.level, c.index);
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " index " << c.index);
    // Fatal on a mismatch, because both optionals are dereferenced below once the tip is known to
    // exist.
    ASSERT_EQ(tip.has_value(), c.kind.has_value());
    if (!tip) continue;
    EXPECT_EQ(tip->kind, *c.kind);
    EXPECT_EQ(tip->row->Index, c.targetIndex);
  }
  std::optional<LvTip> five = data.GetLvTip(5, 0);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->row->TargetMinParam, 2);
  // The upper bound is the level that reaches the target, so it lies outside the range: level 6
  // already gets row "3" as its next target.
  EXPECT_EQ(five->row->TargetMaxParam, 6);
  EXPECT_EQ(five->row->AdvanceTips, "cfg_target_AdvanceTips_2");
}

TEST_F(ConfigTest, ItemUnlockedAtALevel) {
  // Item 0 means that nothing is unlocked at that level.
  const std::pair<int64_t, int32_t> cases[] = {{6, 30000060},  {7, 0},         {2, 30010050},
                                               {20, 30010130}, {22, 30010040}, {32, 30010160},
                                               {0, 0},         {1, 0}};
  for (auto [level, item] : cases) EXPECT_EQ(data.GetLockItemByLv(level), item) << level;
}

TEST_F(ConfigTest, ExperienceToALevel) {
  struct Case {
    int64_t current;
    int64_t target;
    int64_t exp;
  };
  // The sum takes the rows from current up to but not including target: 3 to 5 adds level 3 (160)
  // and level 4 (200).
  const Case cases[] = {
      {3, 5, 160 + 200},
      {3, 3, 0},
      {3, 2, 0},
      {1, 2, 60},
      {0, 2, 60},     // level 0 (before the avatar data) has no row: it adds nothing
      {255, 300, 0},  // nor do levels past the last
      {1, 6, 60 + 120 + 160 + 200 + 240},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data.GetExp(c.current, c.target), c.exp) << c.current << " -> " << c.target;
  }
  EXPECT_EQ(data.GetExp(254, 1000), *data.GetMaxExpByLv(254));
}

TEST_F(ConfigTest, MaxExperienceOfALevel) {
  // Level 255 has a row with experience 0, which differs from levels 0 and 256, which have no row.
  const std::pair<TableKey, std::optional<int32_t>> cases[] = {
      {1, 60},    {5, 240}, {6, 290},   {11, 540},         {12, 600},          {46, 2640},
      {47, 2710}, {255, 0}, {"255", 0}, {0, std::nullopt}, {256, std::nullopt}};
  for (const auto& [level, exp] : cases) {
    EXPECT_EQ(data.GetMaxExpByLv(level), exp) << level.Value();
  }
}

TEST_F(ConfigTest, LevelsRiseSmoothlyToTheLast) {
  auto levels = cfg_playerlvup();
  ASSERT_EQ(levels.size(), 255u);
  // Stops one short of the end, since the last level holds 0 and would break the rise.
  for (size_t i = 1; i + 1 < levels.size(); ++i) {
    EXPECT_GT(levels[i].exp, levels[i - 1].exp) << levels[i].level;
    EXPECT_LE(levels[i].exp - levels[i - 1].exp, 200) << levels[i].level;
  }
  EXPECT_EQ(levels.back().level, 255);
  EXPECT_EQ(levels.back().exp, 0);
}

}  // namespace
}  // namespace orbit
