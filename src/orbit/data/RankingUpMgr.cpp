/*
 * Answers rank questions from a cup count through one shared table lookup, so the row, icon and
 * icon path for the same cups agree.
 */
#include "orbit/data/RankingUpMgr.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"

namespace orbit {

RankingUpMgr::RankingUpMgr(const DataUtil& data, const PlayerManager& player)
    : data_(data), player_(player) {}

// Stores the player's current cups in playerCupNum before the lookup; the member then keeps that
// count until the next call.
const RankCupRow* RankingUpMgr::GetPlayerRankInfo() {
  playerCupNum = player_.GetCupNum();
  return GetLastRankUpInfo(playerCupNum);
}

const RankCupRow* RankingUpMgr::GetLastRankUpInfo(uint32_t cups) const {
  return data_.GetRankLv(cups);
}

std::optional<std::string_view> RankingUpMgr::GetRankUpIconPath(uint32_t cups) const {
  const RankCupRow* row = GetLastRankUpInfo(cups);
  if (row == nullptr) return std::nullopt;
  return row->iconPath;
}

std::optional<std::string_view> RankingUpMgr::GetRankUpIcon(uint32_t cups) const {
  const RankCupRow* row = GetLastRankUpInfo(cups);
  if (row == nullptr) return std::nullopt;
  return row->icon;
}

}  // namespace orbit
