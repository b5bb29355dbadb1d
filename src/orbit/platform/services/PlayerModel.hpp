#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbit {

// One player of the match just played, as the host ranks them.
struct MatchRankEntry {
  uint64_t uiOwnerId = 0;
  std::string name;
  int32_t score = 0;
  int32_t atttckNum = 0;
  int32_t assistNum = 0;
  int32_t exp = 0;
  int32_t cellNum = 0;
  int32_t resultFlag = 0;
  uint32_t headid = 0;  // 0: none
};

// The host's record of the player's own match.
struct MatchSummary {
  int32_t resultFlag = 0;
  int32_t level = 0;
  std::string rankName;
  int32_t scupNum = 0;
  int32_t cupChange = 0;
  int32_t exp = 0;
  int32_t star = 0;
  int32_t rankChange = 0;  // -1, 0 or +1
};

// The host's player object (PlayerModel.Player).
class PlayerModel {
 public:
  virtual ~PlayerModel() = default;
  virtual void InitPlayerData() = 0;
  virtual void SetGuideID(uint32_t guideId) = 0;
  virtual void UpLvChange() = 0;
  virtual void UpHeadIDChange() = 0;
  // The match's players, our team's half first; indexed from 0.
  virtual std::span<const MatchRankEntry> GetRankList() = 0;
  virtual std::optional<MatchSummary> GetRandInfoByMine(uint64_t playerId) = 0;
  // The player's placement number in the match.
  virtual int32_t GetRankById(uint64_t playerId) = 0;
};

}  // namespace orbit
