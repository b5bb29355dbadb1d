#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbit {

class DataUtil;
class PlayerManager;
struct RankCupRow;

// Rank tiers by trophy count, for the screens that show a rank. Counts above the trophy cap
// count as the cap, so they find the last tier.
class RankingUpMgr {
 public:
  RankingUpMgr(const DataUtil& data, const PlayerManager& player);

  const RankCupRow* GetPlayerRankInfo();
  const RankCupRow* GetLastRankUpInfo(uint32_t cups) const;
  std::optional<std::string_view> GetRankUpIconPath(uint32_t cups) const;
  std::optional<std::string_view> GetRankUpIcon(uint32_t cups) const;

  uint32_t playerCupNum = 0;

 private:
  const DataUtil& data_;
  const PlayerManager& player_;
};

}  // namespace orbit
