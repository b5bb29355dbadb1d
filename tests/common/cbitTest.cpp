/*
 * Checks the bit operations that cbit performs on doubles taken as 32-bit numbers. A table of
 * named calls pins ordinary results along with the edges of operands and shift counts, and a
 * second test pins the bit order shared by d2b, b2d and print.
 */
#include "orbit/common/cbit.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "orbit/platform/services/Log.hpp"

namespace orbit {
namespace {

constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo32 = 4294967296.0;

// The operation is held as a callable so that one table can mix one- and two-operand calls.
struct BitCase {
  const char* name;
  std::function<uint32_t()> op;
  uint32_t expected;
};

TEST(cbit, OperationsOnNumbers) {
  // A shift by 0 is pinned to 0, not to the unchanged operand. Operands lose their fraction and
  // are clamped: 7.9 counts as 7, -1 as 0 and 2^32 + 12345 as 4294967295.
  const BitCase cases[] = {
      {"and 12 10", [] { return cbit::_and(12, 10); }, 8},
      {"or 12 10", [] { return cbit::_or(12, 10); }, 14},
      {"xor 12 10", [] { return cbit::_xor(12, 10); }, 6},
      {"not 0", [] { return cbit::_not(0); }, 4294967295u},
      {"not all ones", [] { return cbit::_not(kTwo32 - 1); }, 0},
      {"rshift 8 by 3", [] { return cbit::_rshift(8, 3); }, 1},
      {"rshift 8 by 0 gives 0", [] { return cbit::_rshift(8, 0); }, 0},
      {"rshift 8 by 32 gives 0", [] { return cbit::_rshift(8, 32); }, 0},
      {"rshift by -1 gives 0", [] { return cbit::_rshift(8, -1); }, 0},
      {"rshift 2^31 by 31", [] { return cbit::_rshift(kTwo31, 31); }, 1},
      {"lshift 2^31 by 1 loses the bit", [] { return cbit::_lshift(kTwo31, 1); }, 0},
      {"lshift 1 by 31", [] { return cbit::_lshift(1, 31); }, 2147483648u},
      {"lshift 5 by 0 gives 0", [] { return cbit::_lshift(5, 0); }, 0},
      {"lshift 5 by 32 gives 0", [] { return cbit::_lshift(5, 32); }, 0},
      {"fraction dropped", [] { return cbit::_and(7.9, 7.9); }, 7},
      {"negative is all zeros", [] { return cbit::_or(-1, 0); }, 0},
      {"2^32 and more is all ones", [] { return cbit::_and(kTwo32 + 12345, 1e30); }, 4294967295u},
      {"NaN is all zeros", [] { return cbit::_or(std::nan(""), 0); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.op(), c.expected) << c.name;
}

TEST(cbit, BitsAreMostSignificantFirstAndPrintAsOneLine) {
  // The 5 sets the bits worth 4 and 1, at indexes 29 and 31; index 30, worth 2, stays 0.
  cbit::Bits bits = cbit::d2b(kTwo31 + 5);
  EXPECT_EQ(bits[0], 1);
  EXPECT_EQ(bits[29], 1);
  EXPECT_EQ(bits[30], 0);
  EXPECT_EQ(bits[31], 1);
  EXPECT_EQ(cbit::b2d(bits), 2147483653u);

  CapturedLog log;
  cbit::print(log, cbit::d2b(6));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "00000000000000000000000000000110");
}

}  // namespace
}  // namespace orbit
