#pragma once

#include <string>
#include <string_view>

#include "orbit/tables/TableCells.hpp"

namespace orbit {

class DataUtil;
class Texts;

// The attribute texts of the shop and skin screens: an attribute's display format filled with a
// value. The caller keeps the text, so a row drawn again reuses its storage.
struct AttrText {
  // The amount of an attribute pair as a number (0 when it is none).
  static double Amount(std::string_view amount);
  // Replaces `out` by the attribute's format filled with the value, written signed ("+5", "-5",
  // empty for 0) when `sign` is set and the attribute asks for it. False, with `out` empty,
  // when the attribute has no row.
  static bool Write(std::string& out, const DataUtil& data, const Texts& texts,
                    std::string_view attrId, double value, bool sign);
  // The pair's amount divided by the attribute's scale.
  static bool WritePair(std::string& out, const DataUtil& data, const Texts& texts, AttrPair pair,
                        bool sign);
};

}  // namespace orbit
