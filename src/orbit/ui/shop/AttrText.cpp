/*
 * Turns an attribute id and a number into display text through the attribute's table row.
 * WritePair parses and scales the raw amount, then leaves the formatting to Write.
 */
#include "orbit/ui/shop/AttrText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/UIHelper.hpp"

namespace orbit {

double AttrText::Amount(std::string_view amount) {
  int64_t value = 0;
  // Reads a leading whole number only: "250" gives 250 and "2.5" gives 2, while text without a
  // number, or one too large for int64_t, leaves the 0 set above.
  std::from_chars(amount.data(), amount.data() + amount.size(), value);
  return static_cast<double>(value);
}

bool AttrText::Write(std::string& out, const DataUtil& data, const Texts& texts,
                     std::string_view attrId, double value, bool sign) {
  out.clear();
  const AttrIdRow* attr = data.GetAttr(attrId);
  if (attr == nullptr) return false;
  std::string_view format = texts.GetText(attr->AttrDisplay);
  if (sign && attr->IsSign == 1) {
    AppendText(out, format, {std::string_view(UIHelper::GetIntBySymbolCustomWithoutColor(value))});
  } else if (std::trunc(value) == value && std::fabs(value) < 1e14) {
    // A whole amount (most are) is written as the integer it is: the same text as the number's
    // shortest form, without formatting a floating point value.
    AppendText(out, format, {static_cast<int64_t>(value)});
  } else {
    AppendText(out, format, {value});
  }
  return true;
}

bool AttrText::WritePair(std::string& out, const DataUtil& data, const Texts& texts, AttrPair pair,
                         bool sign) {
  const AttrIdRow* attr = data.GetAttr(pair.id);
  // A scale of 0 is treated like a missing row, which keeps the division below from dividing by
  // zero.
  if (attr == nullptr || attr->Scale == 0) {
    out.clear();
    return false;
  }
  // The division is done in double: an amount of "150" with a scale of 100 is written as 1.5.
  return Write(out, data, texts, pair.id, Amount(pair.amount) / attr->Scale, sign);
}

}  // namespace orbit
