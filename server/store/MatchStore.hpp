#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orbit/reflect/FieldList.hpp"
#include "server/store/Database.hpp"

namespace orbit::server {

// One seat's stored result of a simulated match (place 0: the player left the open match).
struct MatchResultRecord {
  int64_t roomId = 0;
  int64_t accountId = 0;
  int64_t seed = 0;
  int64_t team = 0;
  int64_t place = 0;
  int64_t won = 0;
  int64_t kills = 0;
  int64_t life = 0;
  int64_t cupChange = 0;
  int64_t expGain = 0;
  int64_t finishedAt = 0;
};

// The match_results table of the store (schema version 2).
class MatchStore {
 public:
  explicit MatchStore(Database& db);
  ~MatchStore();
  void Insert(const MatchResultRecord& r);
  int64_t LastRoomId();                                         // 0 before the first stored match
  std::vector<MatchResultRecord> ResultsOf(int64_t accountId);  // oldest first

 private:
  struct Statements;
  std::unique_ptr<Statements> s_;
};

}  // namespace orbit::server

namespace orbit {
ORBIT_FIELDS(server::MatchResultRecord, ORBIT_WIRE_NAME(roomId, "room_id"),
             ORBIT_WIRE_NAME(accountId, "account_id"), seed, team, place, won, kills, life,
             ORBIT_WIRE_NAME(cupChange, "cup_change"), ORBIT_WIRE_NAME(expGain, "exp_gain"),
             ORBIT_WIRE_NAME(finishedAt, "finished_at"))
}  // namespace orbit
