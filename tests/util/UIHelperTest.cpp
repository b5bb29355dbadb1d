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

}  // namespace
}  // namespace orbit
