/*
 * Keeps directed relations between players, each row going from an owner to another player with a
 * kind. Followers have no rows of their own: they are the PersionType_Concerned rows looked up by
 * other_id instead of owner_id. The methods share prepared statements, so each one copies its
 * results out and leaves its statement reset for the next call.
 */
#include "server/store/RelationStore.hpp"

namespace orbit::server {

using common::PersionType_Concerned;

namespace {
// The order matters: Read takes these columns by position, 0 to 5. The space at the end lets a
// WHERE clause follow directly.
constexpr std::string_view kColumns =
    "owner_id, other_id, kind, remark, intimacy, active_time FROM relations ";
std::string Select(std::string_view tail) {
  return "SELECT " + std::string(kColumns) + std::string(tail);
}
RelationRecord Read(const Statement& s) {
  return {s.Int(0), s.Int(1), s.Int(2), s.Text(3), s.Int(4), s.Int(5)};
}
// Expects the parameters to be bound already, and resets the statement so that callers need not.
std::vector<RelationRecord> ReadAll(Statement& s) {
  std::vector<RelationRecord> rows;
  while (s.Step()) rows.push_back(Read(s));
  s.Reset();
  return rows;
}
int64_t Count(Statement& s) {
  int64_t n = s.Step() ? s.Int(0) : 0;
  s.Reset();
  return n;
}
}  // namespace

// Both page queries break ties in active_time by rowid, so rows with equal times keep a fixed
// order from page to page. pageFollowers swaps the two ids and gives an empty remark, in the
// column order Read expects. The recommend query uses ?1 twice, so one bound value fills both
// places; it leaves out players the owner has a relation of any kind with.
struct RelationStore::Statements {
  explicit Statements(Database& db)
      : db(db),
        find(db, Select("WHERE owner_id = ? AND other_id = ? AND kind = ?")),
        insert(db,
               "INSERT INTO relations (owner_id, other_id, kind, remark, intimacy, active_time) "
               "VALUES (?,?,?,?,?,?)"),
        remove(db, "DELETE FROM relations WHERE owner_id = ? AND other_id = ? AND kind = ?"),
        remark(db,
               "UPDATE relations SET remark = ? WHERE owner_id = ? AND other_id = ? AND kind = ?"),
        countOwned(db, "SELECT COUNT(*) FROM relations WHERE owner_id = ? AND kind = ?"),
        countFollowers(db, "SELECT COUNT(*) FROM relations WHERE other_id = ? AND kind = ?"),
        pageOwned(db, Select("WHERE owner_id = ? AND kind = ? "
                             "ORDER BY active_time DESC, rowid DESC LIMIT ? OFFSET ?")),
        // A fan row seen from the followed player: the fan is the other.
        pageFollowers(db,
                      "SELECT other_id, owner_id, kind, '', intimacy, active_time FROM relations "
                      "WHERE other_id = ? AND kind = ? "
                      "ORDER BY active_time DESC, rowid DESC LIMIT ? OFFSET ?"),
        recommend(db,
                  "SELECT account_id FROM avatars WHERE account_id <> ?1 AND account_id NOT IN "
                  "(SELECT other_id FROM relations WHERE owner_id = ?1) "
                  "ORDER BY cups DESC, account_id LIMIT ?2") {}

  // Kept for Remove, which needs the connection's change count.
  Database& db;
  Statement find, insert, remove, remark, countOwned, countFollowers, pageOwned, pageFollowers,
      recommend;
};

RelationStore::RelationStore(Database& db) : s_(std::make_unique<Statements>(db)) {}
RelationStore::~RelationStore() = default;

std::optional<RelationRecord> RelationStore::Find(int64_t owner, int64_t other, int64_t kind) {
  Statement& s = s_->find;
  if (!s.Bind(owner).Bind(other).Bind(kind).Step()) {
    // A row that was not found still leaves the statement bound, so it is reset on this path too.
    s.Reset();
    return std::nullopt;
  }
  RelationRecord r = Read(s);
  s.Reset();
  return r;
}

void RelationStore::Insert(const RelationRecord& r) {
  s_->insert.Bind(r.ownerId).Bind(r.otherId).Bind(r.kind).Bind(r.remark).Bind(r.intimacy);
  // Goes on with the sixth parameter, since the position carries over from the line above.
  s_->insert.Bind(r.activeTime).Run();
}

bool RelationStore::Remove(int64_t owner, int64_t other, int64_t kind) {
  s_->remove.Bind(owner).Bind(other).Bind(kind).Run();
  // Must follow the DELETE directly, before another write changes the count; false means there was
  // no such row.
  return s_->db.Changes() > 0;
}

void RelationStore::SetRemark(int64_t owner, int64_t other, int64_t kind, std::string_view remark) {
  // The remark is bound first because SET comes before WHERE in the SQL. Without a matching row,
  // nothing changes and no error is raised.
  s_->remark.Bind(remark).Bind(owner).Bind(other).Bind(kind).Run();
}

int64_t RelationStore::CountOwned(int64_t owner, int64_t kind) {
  return Count(s_->countOwned.Bind(owner).Bind(kind));
}

int64_t RelationStore::CountFollowers(int64_t other) {
  return Count(s_->countFollowers.Bind(other).Bind(PersionType_Concerned));
}

std::vector<RelationRecord> RelationStore::PageOwned(int64_t owner, int64_t kind, int64_t offset,
                                                     int64_t count) {
  // The count goes before the offset, as in LIMIT ? OFFSET ?: an offset of 20 and a count of 10
  // give the 21st to the 30th row.
  return ReadAll(s_->pageOwned.Bind(owner).Bind(kind).Bind(count).Bind(offset));
}

std::vector<RelationRecord> RelationStore::PageFollowers(int64_t other, int64_t offset,
                                                         int64_t count) {
  return ReadAll(
      s_->pageFollowers.Bind(other).Bind(PersionType_Concerned).Bind(count).Bind(offset));
}

std::vector<int64_t> RelationStore::Recommend(int64_t self, int64_t count) {
  std::vector<int64_t> ids;
  Statement& s = s_->recommend;
  // Fills ?1 with the player and ?2 with the limit; fewer ids come back when fewer players
  // qualify.
  s.Bind(self).Bind(count);
  while (s.Step()) ids.push_back(s.Int(0));
  s.Reset();
  return ids;
}

}  // namespace orbit::server
