/*
 * Looks up how a launch of a given size splits into groups and keeps the result for the getters.
 */
#include "orbit/data/MissileCountMgr.hpp"

#include <algorithm>
#include <functional>

#include "orbit/tables/TableLookup.hpp"

namespace orbit {

namespace {

constexpr std::optional<int32_t> MissileCountRow::*kArmies[] = {
    &MissileCountRow::army1, &MissileCountRow::army2, &MissileCountRow::army3,
    &MissileCountRow::army4, &MissileCountRow::army5, &MissileCountRow::army6,
    &MissileCountRow::army7, &MissileCountRow::army8, &MissileCountRow::army9,
    &MissileCountRow::army10};

}  // namespace

void MissileCountMgr::GetMissileData(int64_t missiles) {
  _missileList.clear();
  // Resetting before the early returns keeps the previous split from surviving them.
  _missileNum = 0;
  if (missiles < 1) return;
  // Clamped while still 64 bits wide, so 500 becomes 120 and a huge count cannot wrap in the cast.
  auto count = static_cast<uint32_t>(std::min<int64_t>(missiles, kMaxMissiles));
  const MissileCountRow* row = FindRow<MissileCountRow>(count);
  if (row == nullptr) return;
  _missileNum = static_cast<uint32_t>(row->num);
  for (auto army : kArmies) {
    // Absent cells are skipped.
    if (const auto& size = row->*army) _missileList.push_back(static_cast<uint32_t>(*size));
  }
  std::sort(_missileList.begin(), _missileList.end(), std::greater<>());
}

}  // namespace orbit
