#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

#include "orbit/data/ClockSeed.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/platform/services/Clock.hpp"
#include "orbit/util/Pcg32.hpp"

namespace orbit {
namespace {

// The published PCG32 reference sequence for seed 42, stream 54: a wrong constant, shift or
// rotation changes it.
TEST(Pcg32, MatchesTheReferenceSequence) {
  Pcg32 rng(42u, 54u);
  constexpr std::array<uint32_t, 6> kExpected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t expected : kExpected) EXPECT_EQ(rng.Next(), expected);
}

TEST(Pcg32, DrawsStayInRangeAndReachBothEnds) {
  Pcg32 rng(7u);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    uint32_t v = rng.Between(1u, 5u);
    ASSERT_GE(v, 1u);
    ASSERT_LE(v, 5u);
    sawLow |= v == 1u;
    sawHigh |= v == 5u;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  EXPECT_EQ(rng.Between(3u, 3u), 3u);
}

TEST(Pcg32, ReseedingRepeatsTheDraw) {
  Pcg32 a(123456u);
  Pcg32 b(999u);
  b.Seed(123456u);
  EXPECT_EQ(a.Between(1u, 28620u), b.Between(1u, 28620u));
}

struct SeedCase {
  int64_t unixSeconds;
  uint32_t seed;
};

class ClockSeedTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(ClockSeedTest, LastSixDigitsLowestFirst) {
  EXPECT_EQ(SecondsSeed(GetParam().unixSeconds), GetParam().seed);
  ManualClock clock(GetParam().unixSeconds * 1000 + 999);  // the milliseconds do not count
  EXPECT_EQ(ClockSeed(clock), GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockSeedTest,
                         ::testing::Values(SeedCase{1700000123, 321000},  // "3210000071"
                                           SeedCase{1700000120, 21000},   // leading zero drops
                                           SeedCase{1234567890, 98765},   // "098765"
                                           SeedCase{123, 321},            // fewer than six
                                           SeedCase{0, 0}));

// The clock's milliseconds round down to whole seconds, before the epoch and at both ends.
TEST(ClockSeed, MillisecondsRoundDownAtEveryTime) {
  const std::pair<int64_t, uint32_t> cases[] = {
      {-1, 1},
      {-1000, 1},
      {-1001, 2},
      {INT64_MIN, 677458},  // -9223372036854776 s
      {INT64_MAX, 577458},  // 9223372036854775 s
  };
  for (const auto& [ms, seed] : cases) {
    ManualClock clock(ms);
    EXPECT_EQ(ClockSeed(clock), seed) << ms;
  }
}

}  // namespace
}  // namespace orbit
