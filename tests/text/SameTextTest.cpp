#include "orbit/text/SameText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orbit {
namespace {

// The compare reads whole words, the last overlapping the one before, two half-words for 4 to
// 7 bytes and single bytes below: a difference at any place of any length, or in the length
// alone, must be seen, and equal bytes in other buffers are equal.
TEST(SameText, SeesADifferenceAtEveryPlaceOfEveryLength) {
  for (size_t n = 0; n <= 40; ++n) {
    SCOPED_TRACE(n);
    std::string a(n, 'x');
    for (size_t i = 0; i < n; ++i) a[i] = static_cast<char>('a' + i % 26);
    EXPECT_TRUE(SameText(a, std::string(a)));
    EXPECT_FALSE(SameText(a, a + "x"));
    if (n > 0) {
      EXPECT_FALSE(SameText(std::string_view(a).substr(1), a));
    }
    for (size_t at = 0; at < n; ++at) {
      std::string b = a;
      b[at] = '#';
      EXPECT_FALSE(SameText(a, b)) << "differing at " << at;
    }
  }
  EXPECT_TRUE(SameText(std::string_view(), ""));
}

}  // namespace
}  // namespace orbit
