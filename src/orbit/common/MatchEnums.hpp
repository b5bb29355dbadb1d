#pragma once

#include <cstdint>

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
