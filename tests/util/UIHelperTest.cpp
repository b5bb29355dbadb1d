/*
 * Checks the exact texts UIHelper builds for signed numbers and the bounds of its experience
 * fraction. Both tests walk a table, and each expectation streams its input so that a failing row
 * can be told apart.
 */
#include "orbit/util/UIHelper.hpp"

#include <gtest/gtest.h>

namespace orbit {
namespace {

TEST(UIHelper, SignedNumberTexts) {
  struct Case {
    double n;
    const char* symbol;
    const char* custom;
    const char* plain;
  };
  // The custom column shows which colour goes where: 00AA00 marks gains and BB0000 losses. Zero
  // gives an empty text, so FFFFFF appears in no row.
  const Case cases[] = {
      {0, "", "", ""},
      {-3, "<color=#FF0000> -3</color>", "<color=#BB0000> -3</color>", "-3"},
      {12, "<color=#00FF00> +12</color>", "<color=#00AA00> +12</color>", "+12"},
      {2.5, "<color=#00FF00> +2.5</color>", "<color=#00AA00> +2.5</color>", "+2.5"},
      {1e15, "<color=#00FF00> +1e+15</color>", "<color=#00AA00> +1e+15</color>", "+1e+15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIHelper::GetIntBySymbol(c.n), c.symbol) << c.n;
    EXPECT_EQ(UIHelper::GetIntBySymbolCustom(c.n, "00AA00", "BB0000", "FFFFFF"), c.custom) << c.n;
    EXPECT_EQ(UIHelper::GetIntBySymbolCustomWithoutColor(c.n), c.plain) << c.n;
  }
}

TEST(UIHelper, ExpFractionIsCappedAndFullAtTheTopLevel) {
  struct Case {
    double exp, need;
    float fraction;
  };
  // A need of zero or less gives 1 even at exp 0.
  const Case cases[] = {
      {0, 100, 0.0f},  {25, 100, 0.25f}, {100, 100, 1.0f}, {250, 100, 1.0f},
      {-5, 100, 0.0f}, {0, 0, 1.0f},     {40, 0, 1.0f},    {40, -1, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(UIHelper::ExpFraction(c.exp, c.need), c.fraction) << c.exp << "/" << c.need;
  }
}

}  // namespace
}  // namespace orbit
