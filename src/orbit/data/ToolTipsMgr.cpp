/*
 * Picks a random waiting-room tip from the compiled table, which the constructor views once, and
 * has it localised.
 */
#include "orbit/data/ToolTipsMgr.hpp"

#include "orbit/data/ClockSeed.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/util/Pcg32.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

ToolTipsMgr::ToolTipsMgr(const TextLookup& texts, const Clock& clock)
    : texts_(texts), clock_(clock) {
  GetCfgData();
}

void ToolTipsMgr::GetCfgData() {
  _contentList = cfg_roomwaitTipdata();
}

std::optional<std::string_view> ToolTipsMgr::GetRandomData() const {
  if (_contentList.empty()) return std::nullopt;
  Pcg32 rng(ClockSeed(clock_));
  // Positions count from 1: of five tips, position 5 reads row 4.
  uint32_t position = rng.Between(1, static_cast<uint32_t>(_contentList.size()));
  return texts_.GetText(_contentList[position - 1].tipContent);
}

}  // namespace orbit
