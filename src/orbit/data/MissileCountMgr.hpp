#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orbit {

// Splits a missile launch into groups by the missile-count table. The split stays until the
// next call. A count below 1 has no row: it gives no groups (GetMissileNum 0, an empty list).
class MissileCountMgr {
 public:
  static constexpr uint32_t kMaxMissiles = 120;

  void GetMissileData(int64_t missiles);
  uint32_t GetMissileNum() const { return _missileNum; }
  // Group sizes, largest first.
  std::span<const uint32_t> GetMissileList() const { return _missileList; }
  void GetMissileCount() const {}

 private:
  uint32_t _missileNum = 0;
  std::vector<uint32_t> _missileList;
};

}  // namespace orbit
