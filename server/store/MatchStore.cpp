/*
 * Stores match results and reads them back through three statements prepared once. Values travel
 * by position, so the SQL column lists, the binding order in Insert and the field order of
 * MatchResultRecord must change together. The table must exist before construction, because
 * preparing the statements already needs it.
 */
#include "server/store/MatchStore.hpp"

namespace orbit::server {

struct MatchStore::Statements {
  explicit Statements(Database& db)
      : insert(db,
               "INSERT INTO match_results (room_id, account_id, seed, team, place, won, kills, "
               "life, cup_change, exp_gain, finished_at) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
        lastRoom(db, "SELECT COALESCE(MAX(room_id), 0) FROM match_results"),
        resultsOf(db,
                  "SELECT room_id, account_id, seed, team, place, won, kills, life, cup_change, "
                  "exp_gain, finished_at FROM match_results WHERE account_id = ? ORDER BY rowid") {}
  Statement insert, lastRoom, resultsOf;
};

MatchStore::MatchStore(Database& db) : s_(std::make_unique<Statements>(db)) {}
MatchStore::~MatchStore() = default;

void MatchStore::Insert(const MatchResultRecord& r) {
  Statement& s = s_->insert;
  // Binds eleven values in the order of the INSERT's column list.
  for (int64_t v : {r.roomId, r.accountId, r.seed, r.team, r.place, r.won, r.kills, r.life,
                    r.cupChange, r.expGain, r.finishedAt}) {
    s.Bind(v);
  }
  s.Run();
}

int64_t MatchStore::LastRoomId() {
  // COALESCE turns the NULL that MAX gives for an empty table into 0. Reset follows the read,
  // since it ends access to the row.
  int64_t id = s_->lastRoom.Step() ? s_->lastRoom.Int(0) : 0;
  s_->lastRoom.Reset();
  return id;
}

std::vector<MatchResultRecord> MatchStore::ResultsOf(int64_t accountId) {
  std::vector<MatchResultRecord> rows;
  Statement& s = s_->resultsOf;
  s.Bind(accountId);
  while (s.Step()) {
    // Columns 0 to 10 fill the record's fields in declaration order.
    rows.push_back({s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.Int(4), s.Int(5), s.Int(6), s.Int(7),
                    s.Int(8), s.Int(9), s.Int(10)});
  }
  s.Reset();
  return rows;
}

}  // namespace orbit::server
