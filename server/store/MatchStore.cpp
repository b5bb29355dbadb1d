/*
 * Stores and reads match results through three statements prepared once, with the column list, the
 * bound values and the reading order all taken from the record's field list so that they stay in
 * step.
 */
#include "server/store/MatchStore.hpp"

#include "server/store/Columns.hpp"

namespace orbit::server {

struct MatchStore::Statements {
  explicit Statements(Database& db)
      : insert(db, columns::Insert<MatchResultRecord>("match_results")),
        lastRoom(db, "SELECT COALESCE(MAX(room_id), 0) FROM match_results"),
        resultsOf(db, "SELECT " + columns::List<MatchResultRecord>() +
                          " FROM match_results WHERE account_id = ? ORDER BY rowid") {}
  Statement insert, lastRoom, resultsOf;
};

MatchStore::MatchStore(Database& db) : s_(std::make_unique<Statements>(db)) {}
MatchStore::~MatchStore() = default;

void MatchStore::Insert(const MatchResultRecord& r) {
  columns::Bind(s_->insert, r);
  s_->insert.Run();
}

int64_t MatchStore::LastRoomId() {
  // MAX over an empty table is NULL, which COALESCE turns into 0.
  int64_t id = s_->lastRoom.Step() ? s_->lastRoom.Int(0) : 0;
  s_->lastRoom.Reset();
  return id;
}

std::vector<MatchResultRecord> MatchStore::ResultsOf(int64_t accountId) {
  std::vector<MatchResultRecord> rows;
  Statement& s = s_->resultsOf;
  s.Bind(accountId);
  while (s.Step()) {
    rows.push_back(columns::Read<MatchResultRecord>(s));
  }
  // Rewinds the parameter position too, without which the next call's Bind would fail.
  s.Reset();
  return rows;
}

}  // namespace orbit::server
