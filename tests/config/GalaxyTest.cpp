/*
 * These tests cover the star map: which layer a level belongs to, how the stars are grouped by
 * galaxy, and which star follows another. Layers and single rows can be read at once, but walking
 * from star to star needs SplitGalaxyData to have filled the per-galaxy lists first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TestRuntime.hpp"

namespace orbit {
namespace {

// The runtime is new for each test, so the galaxy lists start out empty every time; data refers
// into t and must stay below it.
struct GalaxyTest : ::testing::Test {
  testing::TestRuntime t;
  DataUtil& data = t.runtime.dataUtil;
};

// Layers begin at levels 1, 18, 52 and 88, and a level takes the last layer that has begun: 51 is
// still layer 1 and 52 is layer 2. The last layer has no upper end, and levels below 1 have no
// layer.
TEST_F(GalaxyTest, LayerOfALevel) {
  const std::pair<int64_t, std::optional<int32_t>> cases[] = {
      {1, 0},  {17, 0},  {18, 1},   {51, 1},           {52, 2},           {87, 2},
      {88, 3}, {255, 3}, {1000, 3}, {0, std::nullopt}, {-5, std::nullopt}};
  for (auto [level, layer] : cases) EXPECT_EQ(data.GetGalaxyLayerByLv(level), layer) << level;
}

TEST_F(GalaxyTest, IndexIsBuiltOnceAtGameStart) {
  EXPECT_TRUE(data.galaxyTable().empty());
  EXPECT_EQ(data.GetNextGalaxyID(10009), std::nullopt);  // nothing to walk before GameStart
  data.SplitGalaxyData();
  data.SplitGalaxyData();  // a second call must not list the rows twice
  const auto& buckets = data.galaxyTable();
  ASSERT_EQ(buckets.size(), DataUtil::kGalaxyCount);
  size_t rows = 0;
  for (size_t k = 0; k < buckets.size(); ++k) {
    ASSERT_FALSE(buckets[k].empty()) << k;
    for (size_t n = 0; n < buckets[k].size(); ++n) {
      // A list's position is the galaxy's type, so the lists can be indexed by type directly.
      EXPECT_EQ(buckets[k][n].type, static_cast<int32_t>(k));
      // Within a galaxy sortId runs from 1 without gaps, so the star with sortId n sits at index n
      // - 1.
      EXPECT_EQ(buckets[k][n].sortId, static_cast<int32_t>(n + 1));
    }
    rows += buckets[k].size();
  }
  // The lists together hold as many rows as the table, which also fails if the second call added
  // them again.
  EXPECT_EQ(rows, cfg_galaxy().size());
  EXPECT_GE(rows, 90u);
  EXPECT_LE(rows, 110u);
}

TEST_F(GalaxyTest, NextGalaxyStar) {
  data.SplitGalaxyData();
  const GalaxyRow& lastOfSolar = data.galaxyTable()[0].back();
  const GalaxyRow& firstOfAries = data.galaxyTable()[1].front();
  const std::pair<TableKey, std::optional<int64_t>> cases[] = {
      {10009, 10008},                     // sortId 1 -> 2 of galaxy 0
      {10001, 10002},                     //
      {lastOfSolar.id, firstOfAries.id},  // the last star leads into the next galaxy
      {11210, -1},                        // after the last galaxy
      {99, std::nullopt},                 // no such row
  };
  // -1 means the walk has ended, nullopt that the starting star does not exist; callers must keep
  // the two apart.
  for (const auto& [id, next] : cases) EXPECT_EQ(data.GetNextGalaxyID(id), next) << id.Value();
  EXPECT_EQ(lastOfSolar.id, 10007);
  // Only the unknown id is logged. Reaching the end of the last galaxy is a normal result.
  EXPECT_EQ(t.host.log.Lines(), std::vector<std::string>{"不存在 id = \t99"});
}

TEST_F(GalaxyTest, GalaxyRowLookup) {
  std::optional<GalaxyRow> earth = data.GetGalaxyData("10001");
  ASSERT_TRUE(earth.has_value());
  EXPECT_EQ(earth->des2, "TX_diqiu");
  EXPECT_EQ(earth->des1, "cfg_galaxy_star_10001");
  EXPECT_EQ(earth->des3, "cfg_galaxy_galaxy_0");
  // Ids are full star ids such as 10001; a bare 1 finds nothing and is logged.
  EXPECT_FALSE(data.GetGalaxyData(1).has_value());
  EXPECT_EQ(t.host.log.Lines(), std::vector<std::string>{"不存在 id = \t1"});
}

}  // namespace
}  // namespace orbit
