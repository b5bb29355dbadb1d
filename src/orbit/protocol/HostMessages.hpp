#pragma once

// Host extensions: messages of our own server to the lobby host, outside gMessageTable. The
// host reads them before NetworkDispatch; the client logic never sees them (NetworkDispatch
// would drop the identifier as unknown). docs/protocol.md lists them.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/reflect/FieldList.hpp"

namespace orbit {

ORBIT_FIELDS(MatchRankEntry, uiOwnerId, name, score, atttckNum, assistNum, exp, cellNum, resultFlag,
             headid)
ORBIT_FIELDS(MatchSummary, resultFlag, level, rankName, scupNum, cupChange, exp, star, rankChange)

// The records a native host holds after a match: the ranking of both teams (the receiver's
// team first), the receiver's own summary and placement, the remaining time, the mode and the
// receiver's live teammates. Game channel, server to host.
inline constexpr uint16_t kHostMatchSummaryId = 10900;
struct G2HMatchSummary {
  uint64_t uiRoomId = 0;
  std::vector<MatchRankEntry> rankList;
  MatchSummary own;
  int32_t ownRank = 0;  // the receiver's placement, from 1
  uint32_t remainSecs = 0;
  std::string mode;
  int32_t livedNum = 0;
};
ORBIT_FIELDS(G2HMatchSummary, uiRoomId, rankList, own, ownRank, remainSecs, mode, livedNum)

// Why the server ends a connection that a host should not simply reconnect and log in on again.
enum HostCloseReason : int32_t {
  HostClose_Kicked = 1,    // an operator's kick
  HostClose_Replaced = 2,  // the account entered on another connection
};

// The server is about to close this connection, and says why; the last frame it sends on it.
// Game or instant-messaging channel, server to host.
inline constexpr uint16_t kHostClosingId = 10901;
struct G2HClosing {
  int32_t reason = 0;  // HostCloseReason
  std::string text;    // the reason in words, as the server's log has it
};
ORBIT_FIELDS(G2HClosing, reason, text)

}  // namespace orbit
