/*
 * Checks the managers for ranks, missile groups, random names and waiting tips against the
 * configuration tables they read. Tests that use a PlayerFixture build their own, so a stored
 * split, a cup count or a clock setting does not carry over to the next. Random picks follow the
 * manual clock: the same second gives the same pick, which is how these tests make a draw
 * repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "PlayerFixture.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/MissileCountMgr.hpp"
#include "orbit/data/RandomNameMgr.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/data/ToolTipsMgr.hpp"
#include "orbit/platform/headless/ManualClock.hpp"

namespace orbit {
namespace {

using testing::PlayerFixture;

struct RankCase {
  uint32_t cups;
  uint32_t tier;
  const char* icon;
};

class RankByCups : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankByCups, FindsTheTierHoldingTheCount) {
  PlayerFixture f;
  const RankingUpMgr& r = f.t.runtime.rankingUpMgr;
  const RankCupRow* row = r.GetLastRankUpInfo(GetParam().cups);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_cupId, GetParam().tier);
  EXPECT_EQ(r.GetRankUpIcon(GetParam().cups), GetParam().icon);
  EXPECT_EQ(r.GetRankUpIconPath(GetParam().cups), "Assets/ABRes/UI/Common/Texture/rank");
}

// The pairs sit on tier edges: 14 cups is still tier 1, 15 is tier 2. Icons change less often than
// tiers, so 15 and 74 share one although their tiers are 2 and 5, and 75 starts the next. 1550 and
// 1600 both belong to tier 46.
INSTANTIATE_TEST_SUITE_P(
    Table, RankByCups,
    ::testing::Values(RankCase{0, 1, "rank_small_1"}, RankCase{14, 1, "rank_small_1"},
                      RankCase{15, 2, "rank_small_1"}, RankCase{74, 5, "rank_small_1"},
                      RankCase{75, 6, "rank_small_2"}, RankCase{1550, 46, "rank_small_10"},
                      RankCase{1600, 46, "rank_small_10"}));

TEST(RankingUpMgr, ThePlayersTierReadsTheModel) {
  PlayerFixture f;
  f.SendAvatar(3, 2000);
  RankingUpMgr& r = f.t.runtime.rankingUpMgr;
  const RankCupRow* row = r.GetPlayerRankInfo();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_cupId, 46u);
  // After the lookup, playerCupNum holds the count from the player's model, the second argument of
  // SendAvatar.
  EXPECT_EQ(r.playerCupNum, 2000u);
}

struct MissileCase {
  int64_t missiles;
  std::vector<uint32_t> groups;
};

class MissileSplit : public ::testing::TestWithParam<MissileCase> {};

TEST_P(MissileSplit, GroupsLargestFirst) {
  PlayerFixture f;
  MissileCountMgr& m = f.t.runtime.missileCountMgr;
  m.GetMissileData(7);  // a previous split is replaced, never extended
  m.GetMissileData(GetParam().missiles);
  EXPECT_EQ(std::vector<uint32_t>(m.GetMissileList().begin(), m.GetMissileList().end()),
            GetParam().groups);
  EXPECT_EQ(m.GetMissileNum(), GetParam().groups.size());
}

// Groups add up to the count, but are not the fewest possible: 13 is 6 + 3 + 3 + 1, not 12 + 1.
// The longest list sums to 120 (60 + 36 + 18 + 6), and 500 gives the same list, so higher counts
// are capped there.
INSTANTIATE_TEST_SUITE_P(Table, MissileSplit,
                         ::testing::Values(MissileCase{13, {6, 3, 3, 1}},
                                           MissileCase{500, {15, 15, 15, 15, 12, 12, 12, 9, 9, 6}},
                                           MissileCase{120, {15, 15, 15, 15, 12, 12, 12, 9, 9, 6}},
                                           MissileCase{1, {1}}, MissileCase{4, {3, 1}},
                                           MissileCase{25, {6, 6, 6, 4, 3}},
                                           MissileCase{0, {}},  // below 1: no groups
                                           MissileCase{-5, {}}));

TEST(RandomNameMgr, ABlockedWordMatchesOnlyAsAWholeText) {
  PlayerFixture f;
  const RandomNameMgr& names = f.t.runtime.randomNameMgr;
  // front() and back() below are undefined on an empty table, so the test has to stop here if
  // there are no rows.
  ASSERT_FALSE(cfg_blockingWords().empty());
  for (std::string_view word :
       {cfg_blockingWords().front().word, cfg_blockingWords().back().word}) {
    EXPECT_FALSE(names.IsNameVaild(word)) << word;
    EXPECT_TRUE(names.IsNameVaild(std::string(word) + "x")) << word;
    EXPECT_TRUE(names.IsNameVaild("x" + std::string(word))) << word;
  }
  EXPECT_TRUE(names.IsNameVaild(""));
}

// The check is a hash of the list's distinct words made at build time: every word is found,
// a word listed twice ("GM") too, and nothing else: not a word cut short by a byte, nor another
// case of a word the list has in one case only.
TEST(RandomNameMgr, EveryListedWordIsRefusedAndNothingNear) {
  PlayerFixture f;
  const RandomNameMgr& names = f.t.runtime.randomNameMgr;
  std::set<std::string_view> listed;
  for (const BlockingWordRow& row : cfg_blockingWords()) listed.insert(row.word);
  // Fewer distinct words than rows means that a repeated word is really among those tried; without
  // one, that case would go untested unnoticed.
  ASSERT_LT(listed.size(), cfg_blockingWords().size()) << "the list no longer repeats a word";
  for (std::string_view word : listed) {
    EXPECT_FALSE(names.IsNameVaild(word)) << word;
    std::string_view cut = word.substr(0, word.size() - 1);
    // The shortened word can be a listed word itself and is then rightly refused, so it is left
    // out.
    if (!listed.contains(cut)) {
      EXPECT_TRUE(names.IsNameVaild(cut)) << word;
    }
  }
  // The two checks below show that case matters only while the lower-case form is listed.
  ASSERT_TRUE(listed.contains("root"));
  EXPECT_TRUE(names.IsNameVaild("ROOT"));
  EXPECT_TRUE(names.IsNameVaild("Root"));
}

TEST(RandomNameMgr, PicksWithinOneSecondAgreeAndLaterOnesVary) {
  PlayerFixture f;
  const RandomNameMgr& names = f.t.runtime.randomNameMgr;
  ASSERT_GT(names.PoolSize(), 0u);
  f.t.host.clock.Set(1700000123000);
  auto first = names.GetRandomName();
  // Both times lie in second 1700000123, at its first and last millisecond.
  f.t.host.clock.Set(1700000123999);
  EXPECT_EQ(names.GetRandomName(), first);

  std::set<std::string_view> seen;
  for (int s = 0; s < 20; ++s) {
    // Twenty neighbouring seconds give twenty separate draws. The LL makes the product 64-bit; in
    // 32 bits it would overflow.
    f.t.host.clock.Set((1700000200 + s) * 1000LL);
    auto name = names.GetRandomName();
    ASSERT_TRUE(name.has_value());
    bool pooled = false;
    for (size_t i = 0; i < names.PoolSize() && !pooled; ++i) pooled = names.PoolName(i) == *name;
    EXPECT_TRUE(pooled) << *name;
    seen.insert(*name);
  }
  EXPECT_GT(seen.size(), 1u);
}

// The pool is the nickname table read in place: a start-up copies none of its 28,620 names.
TEST(RandomNameMgr, StartsWithoutCopyingTheTable) {
  ManualClock clock;
  clock.Set(1700000123000);
  uint64_t before = alloc::AllocationCount();
  RandomNameMgr names(clock);
  auto name = names.GetRandomName();
  bool valid = names.IsNameVaild("Nova");
  // The count is compared before any other check, since assertions may allocate themselves; the
  // results wait in locals until then.
  EXPECT_EQ(alloc::AllocationCount(), before);
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(valid);
  size_t named = 0;
  for (const RandomNameRow& row : cfg_randomname()) named += row.name1 && !row.name1->empty();
  EXPECT_EQ(names.PoolSize(), named);
  EXPECT_EQ(names.PoolName(0), *cfg_randomname()[0].name1);
  // Pool index and table row must match up to the last name, so the rows with a name have to form
  // an unbroken run from row 0. A gap would shift later names.
  EXPECT_EQ(names.PoolName(named - 1), *cfg_randomname()[named - 1].name1);
}

TEST(ToolTipsMgr, GivesTheLocalisedTextOfATip) {
  PlayerFixture f;
  ToolTipsMgr& tips = f.t.runtime.toolTipsMgr;
  std::set<std::string> texts;
  for (const RoomWaitTipRow& row : cfg_roomwaitTipdata()) texts.insert(f.Text(row.tipContent));
  ASSERT_EQ(texts.size(), 23u);
  f.t.host.clock.Set(1700000123000);
  auto tip = tips.GetRandomData();
  ASSERT_TRUE(tip.has_value());
  EXPECT_TRUE(texts.contains(std::string(*tip)));
  tips.GetCfgData();  // a rebuild does not duplicate the list
  // The clock has not moved, so the draw is the same as long as the list keeps its length and
  // order; a doubled list could pick another tip.
  EXPECT_EQ(tips.GetRandomData(), tip);
}

}  // namespace
}  // namespace orbit
