#pragma once

#include <cstdint>
#include <string_view>

namespace orbit::common {

enum class eTeamLabel : uint32_t { Team1 = 1, Team2 = 2 };

enum class ePlayerType : uint32_t { Friend = 0, Enemy = 1, Neutral = 2 };

// The byHandleType of the room messages (C2LRequestHandleRoom and the messages that answer or
// follow it).
enum eRoomAction : uint8_t {
  RoomAction_Queue = 1,
  RoomAction_Leave = 2,
  RoomAction_Reenter = 3,
};

// What a room plays. The room request names no mode, only a map (uiMapId): our host and server
// give each mode a range of map ids, and the host's mode buttons ask for a map of their mode.
enum class MatchMode : uint8_t {
  Team,     // two teams of three: maps 0 to 99
  Classic,  // one against one: maps 100 to 199
  Unknown,  // any other map id: the server refuses the queue
};
inline constexpr uint32_t kClassicMapId = 100;  // the map the host's classic button asks for
inline constexpr uint32_t kTeamMapId = 1;       // the map the host's team button asks for

constexpr MatchMode ModeOfMap(uint32_t mapId) {
  if (mapId <= 99) return MatchMode::Team;
  if (mapId <= 199) return MatchMode::Classic;
  return MatchMode::Unknown;
}
// The mode's name as the host keeps it (GameMgr.currentMode, G2HMatchSummary's mode): the
// result screens show a team's outcome for "VersusMode" and the placement for any other.
constexpr std::string_view MatchModeName(MatchMode mode) {
  return mode == MatchMode::Classic ? "ClassicMode" : "VersusMode";
}

// The uiRankType of the ranking requests and answers.
enum eRankType : uint32_t {
  RankType_Cups = 1,  // by trophies
};

// A player's outcome of a match (resultFlag of the match summary and its rank list); the match
// result screens show one text per flag, in this order.
enum eMatchResult : int32_t {
  MatchResult_Triumph = 0,  // won by wiping the enemy out
  MatchResult_Victory = 1,
  MatchResult_Defeat = 2,
  MatchResult_Crushed = 3,  // lost by being wiped out
};

}  // namespace orbit::common
