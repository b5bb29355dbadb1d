/*
 * Pins the exact text of numbers and the parsing of identifiers. Doubles and floats follow
 * different rules and have a table each: doubles are limited to fourteen significant digits, while
 * floats get the shortest text that reads back to the same value. The other tests cover appending
 * to an existing string and the strictness of ParseU64.
 */
#include "orbit/text/NumberText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace orbit {
namespace {

TEST(NumberText, DoublesShortestUpToFourteenDigits) {
  struct Case {
    double value;
    std::string_view expected;
  };
  // The rows mark the edges of the format: negative zero loses its sign, 0.0001 is still plain
  // while 0.00001 switches to an exponent, and the exponent has at least two digits.
  const Case cases[] = {
      {3, "3"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {1.56, "1.56"},
      {4.68, "4.68"},
      {0.1, "0.1"},
      {1.0 / 3, "0.33333333333333"},
      {2.0 / 3, "0.66666666666667"},
      {12345678901234, "12345678901234"},
      {123456789012345, "1.2345678901234e+14"},  // 15 digits round to 14 (half to even)
      {1e20, "1e+20"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {static_cast<double>(0.1f), "0.10000000149012"},  // a widened float stays a double
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.expected;
}

TEST(NumberText, FloatsShortestThatReadBack) {
  struct Case {
    float value;
    std::string_view expected;
  };
  // The same 0.1f that prints as 0.10000000149012 once widened prints as 0.1 here, so a change
  // that sends floats through the double overload fails at once. Negative zero keeps its sign,
  // unlike in the double table.
  const Case cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.25f, "1.25"},
      {3.0f, "3"},
      {-0.0f, "-0"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.expected;

  // Every text reads back to its float, however it was reached.
  for (float f : {0.1f, 1.0f / 3, 2.2f, 123.456f, 1e-30f, 7e37f, -5.5e-3f}) {
    std::string text = FormatNumber(f);
    float back = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    // The parse must stop exactly at the end of the text; otherwise a valid number followed by
    // stray characters would pass.
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    EXPECT_EQ(back, f) << text;
  }
}

// Each call must add to the string and leave the earlier part alone. The integers are the extremes
// of their types; the smallest int64_t has no positive counterpart, so code that negates it first
// would overflow.
TEST(NumberText, AppendsAfterWhatIsThere) {
  std::string out = "x=";
  AppendNumber(out, 0.25);
  out += ' ';
  AppendNumber(out, 0.1f);
  out += ' ';
  AppendInteger(out, std::numeric_limits<int64_t>::min());
  out += ' ';
  AppendUnsigned(out, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(out, "x=0.25 0.1 -9223372036854775808 18446744073709551615");
}

TEST(NumberText, IdentifiersRoundTripAndRejectNonDigits) {
  for (uint64_t id : {uint64_t{0}, uint64_t{1}, std::numeric_limits<uint64_t>::max()}) {
    // Starts at 1 so that the zero identifier passes only if ParseU64 really writes its result.
    uint64_t back = 1;
    EXPECT_TRUE(ParseU64(U64ToText(id), back));
    EXPECT_EQ(back, id);
  }
  // Signs, spaces on either side, a trailing letter and the empty text are refused. The last entry
  // is 2^64, one more than uint64_t holds, so overflow must fail rather than wrap to 0.
  for (std::string_view bad : {"", "-1", "+1", " 1", "1 ", "1a", "18446744073709551616"}) {
    uint64_t out = 0;
    EXPECT_FALSE(ParseU64(bad, out)) << bad;
  }
}

}  // namespace
}  // namespace orbit
