/*
 * Checks that Contains gives the one-based position of the first equal element, and -1 for a
 * missing value or an empty list; texts compare case-sensitively.
 */
#include "orbit/util/Contains.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbit {
namespace {

TEST(Contains, PositionCountedFromOne) {
  const std::vector<int> list = {7, 3, 7};
  EXPECT_EQ(Contains(list, 7), 1);  // the first of two
  EXPECT_EQ(Contains(list, 3), 2);
  EXPECT_EQ(Contains(list, 9), -1);
  EXPECT_EQ(Contains(std::vector<int>{}, 7), -1);

  const std::vector<std::string> texts = {"Unlock", "Have"};
  EXPECT_EQ(Contains(texts, "Have"), 2);
  EXPECT_EQ(Contains(texts, "have"), -1);
}

}  // namespace
}  // namespace orbit
