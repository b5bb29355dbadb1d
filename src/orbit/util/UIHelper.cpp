/*
 * Builds signed number texts, with or without colour tags, and the fill ratio of a level bar.
 */
#include "orbit/util/UIHelper.hpp"

#include "orbit/util/TextFormat.hpp"

namespace orbit {

std::string UIHelper::GetIntBySymbol(double n) {
  return GetIntBySymbolCustom(n, "00FF00", "FF0000", "");
}

std::string UIHelper::GetIntBySymbolCustom(double n, std::string_view positiveColor,
                                           std::string_view negativeColor, std::string_view) {
  if (!(n > 0) && !(n < 0)) return {};  // zero, and NaN, which is neither
  std::string out = "<color=#";
  out.append(n > 0 ? positiveColor : negativeColor);
  out.append(n > 0 ? "> +" : "> ");
  AppendNumber(out, n);
  out.append("</color>");
  return out;
}

std::string UIHelper::GetIntBySymbolCustomWithoutColor(double n) {
  if (!(n > 0) && !(n < 0)) return {};
  std::string out = n > 0 ? "+" : "";
  AppendNumber(out, n);
  return out;
}

float UIHelper::ExpFraction(double exp, double need) {
  // The negated test also catches a NaN need, which gives a full bar; a NaN exp gives 0 by the
  // same means.
  if (!(need > 0)) return 1.0f;
  if (!(exp > 0)) return 0.0f;
  // Comparing before dividing caps the result: 50 of 200 gives 0.25, 300 of 200 gives 1.
  return exp >= need ? 1.0f : static_cast<float>(exp / need);
}

}  // namespace orbit
