#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/common/MatchEnums.hpp"

namespace orbit::server::sim {

// A player of a simulated match; bots have id 0.
struct Entrant {
  uint64_t id = 0;
  std::string name;
  int64_t cups = 0;
  uint32_t headId = 0;
};

struct Elimination {
  uint32_t time = 0;    // seconds since the start
  size_t victim = 0;    // index into MatchPlay::players
  int eliminator = -1;  // index, or -1 when the victim lost its last cell on its own
};

struct PlayerLine {
  int team = 0;  // 0 or 1
  int32_t score = 0;
  int32_t kills = 0;    // attacks that took a cell
  int32_t assists = 0;  // reinforcements sent to a teammate under attack
  int32_t cells = 0;    // cells held at the end
  uint32_t life = 0;    // seconds survived (the whole match for a survivor)
  bool alive = true;
  int32_t resultFlag = common::MatchResult_Triumph;  // an eMatchResult
};

// The whole of a match, played at once from its seed: the same seed and entrants give the same
// match, event for event.
struct MatchPlay {
  std::vector<Entrant> players;  // team 0's seats first, then team 1's
  std::vector<PlayerLine> lines;
  std::vector<Elimination> eliminations;  // in the order they happened
  int winner = 0;
  bool wipeout = false;  // the losing team was eliminated before the time ran out
  uint32_t endTime = 0;
  uint32_t RemainSecs() const;
};

inline constexpr size_t kTeamSize = 3;  // a team match's team; a classic match has one a side
inline constexpr uint32_t kMatchSecs = 300;
inline constexpr int32_t kStartCells = 3;

// Humans take seats alternately in team 0 and team 1 (at most teamSize each; the rest are not
// seated); bots named "Bot 1".. fill the empty seats.
MatchPlay Play(uint64_t seed, const std::vector<Entrant>& humans, size_t teamSize = kTeamSize);
// The seats a side has in a match of the mode.
constexpr size_t TeamSize(common::MatchMode mode) {
  return mode == common::MatchMode::Classic ? 1 : kTeamSize;
}

// The results of a seat, stored after the match:
//   trophies: a win gives 20 + min(kills, 10), and 5 more for a triumph; a defeat costs
//             15 - min(kills, 10), and 5 more for a crushing defeat;
//   experience: 20 + 4 per kill + 2 per assist + 1 per 15 seconds survived, and 30 for a win.
// Leaving an open match costs kLeavePenalty trophies and gives no experience. Trophies never go
// below 0: the stored change is what was applied.
inline constexpr int32_t kLeavePenalty = -20;
int32_t CupChange(const PlayerLine& line);
int32_t ExpGain(const PlayerLine& line);

}  // namespace orbit::server::sim
