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
};

}  // namespace orbit
