#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerUpdates.hpp"
#include "server/services/PlayersInGame.hpp"
#include "server/services/ServiceContext.hpp"
#include "server/services/ServiceRegistry.hpp"
#include "server/sim/MatchSimulator.hpp"
#include "server/store/MatchStore.hpp"

namespace orbit::server {

// The match queue and the game service. A queue request opens a room at once for the mode of
// its map (ModeOfMap: a team match or a classic one; bots fill the seats) and announces it with
// L2CNotifyEnterRoom, signed for that player, room, action and time; the host enters it with
// C2GRequestEnterSimpleScene on the same game channel. When every seated player has entered, the
// simulator plays the match from the room's seed, the events go out, the results are stored in one
// transaction and each player's host gets the match summary (kHostMatchSummaryId). Leaving an open
// room, or dropping the connection, costs the leave penalty; a bot takes the seat.
class GameService {
 public:
  GameService(ServiceContext& context, const PlayersInGame& players, const PlayerUpdates& updates,
              ServiceRegistry& registry);

  // Where the game channel listens, named in the room notices.
  void SetAddress(std::string host, uint16_t port);

  void HandleRoom(Connection& c, const C2LRequestHandleRoom& m);
  void EnterScene(Connection& c, const C2GRequestEnterSimpleScene& m);

  // An operator's match for players in the game: a room for all of them, announced to each.
  // Gives the room id, or 0 with the reason in `error`.
  uint64_t StartMatch(const std::vector<uint64_t>& accounts, std::string& error);
  size_t OpenRooms() const { return rooms_.size(); }

 private:
  struct Room {
    uint64_t id = 0;
    uint64_t seed = 0;
    uint8_t action = common::RoomAction_Queue;
    uint32_t mapId = 0;
    common::MatchMode mode = common::MatchMode::Team;  // of the map
    std::vector<uint64_t> seated;                      // humans, in seat order
    std::vector<uint64_t> entered;                     // of those, who has entered the scene
  };
  uint64_t Open(const std::vector<uint64_t>& accounts, uint8_t action, uint32_t mapId);
  void Announce(Connection& c, const Room& room, uint64_t account);
  void Leave(uint64_t account, Connection* c);
  void PlayIfReady(Room& room);
  // A match in its phases: the entrants, the simulation and placement, the results stored in
  // one transaction, then each player's events, updates and host summary.
  struct SeatResult;
  struct Played;
  void Play(Room& room);
  std::vector<sim::Entrant> Entrants(const Room& room);
  static void Place(Played& m);
  void StoreResults(const Room& room, Played& m);
  void SendResults(Connection& c, const Room& room, const Played& m, size_t seat);
  G2HMatchSummary Summary(const Room& room, const Played& m, size_t seat) const;
  std::string TierName(int64_t cups) const;
  void Closed(Connection& c);

  ServiceContext& context_;
  const PlayersInGame& players_;
  const PlayerUpdates& updates_;
  MatchStore matches_;
  std::string host_ = "127.0.0.1";
  uint16_t port_ = 0;
  uint64_t lastRoom_ = 0;
  std::unordered_map<uint64_t, Room> rooms_;
  std::unordered_map<uint64_t, uint64_t> roomOf_;  // account to open room
};

}  // namespace orbit::server
