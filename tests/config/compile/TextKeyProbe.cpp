// Compiled alone by the config tests (Layer.cmake): a text key the code names must have its
// row in data/texts.csv. With ORBIT_PROBE_KEYS 0 every key named has its row and the file
// compiles; each other case names one key without a row, which must stop the build at the line
// that names it.

#include <string_view>

#include "orbit/util/TextLookup.hpp"

namespace orbit {

std::string_view ProbeTexts(const TextLookup& texts, std::string_view fromData) {
  std::string_view shown = texts.GetText("UIShop_buyLV");
  shown = texts.GetText(fromData);  // a key read from data is the data's checks' business
#if ORBIT_PROBE_KEYS == 1
  shown = texts.GetText("Probe_NoSuchKey");  // a literal key without a row
#endif
  return shown;
}

// Keys kept in a table of the code, picked by position later.
[[maybe_unused]] constexpr TextKey kProbeKeys[] = {
    "ConfirmBoxData_Ensure",
    "ConfirmBoxData_Cancel",
#if ORBIT_PROBE_KEYS == 2
    "Probe_NoSuchKey",
#endif
};

// Keys made of a prefix and a number: every number of the range needs its row.
[[maybe_unused]] constexpr TextKeyFamily kProbeShopResults{"ServerErrMgr_ShopResult", 0, 12};
#if ORBIT_PROBE_KEYS == 3
[[maybe_unused]] constexpr TextKeyFamily kProbeOnePast{"ServerErrMgr_ShopResult", 0, 13};
#endif

}  // namespace orbit
