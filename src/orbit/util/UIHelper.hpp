#pragma once

#include <string>
#include <string_view>

namespace orbit {

// Signed number texts for the screens. GetMaxExpByLv lives with the level table's lookups.
struct UIHelper {
  // "<color=#00FF00> +n</color>", "<color=#FF0000> -n</color>", or empty for 0.
  static std::string GetIntBySymbol(double n);
  // The same with the caller's six-hex-digit colours; zero gives the empty text whatever its
  // colour.
  static std::string GetIntBySymbolCustom(double n, std::string_view positiveColor,
                                          std::string_view negativeColor,
                                          std::string_view zeroColor);
  // "+n" when positive, n when negative, empty for 0.
  static std::string GetIntBySymbolCustomWithoutColor(double n);
  // The filled part of a level bar, in 0..1. A level whose need is 0 or less (the top level)
  // shows a full bar; experience past the need never fills more than the bar.
  static float ExpFraction(double exp, double need);
};

}  // namespace orbit
