/*
 * Keeps accounts, avatars, items, purchases and match data in one SQLite file, and serves players'
 * rows from memory once read. Opening migrates the schema first, then prepares the statements,
 * then installs the commit and rollback hooks. A write to an avatar puts a ranking change in
 * pending_ before its statement runs; the commit hook moves pending changes to committed_, from
 * where TakeRankChanges hands them out, and a rollback discards them together with the cache.
 * Cached reads first ask SQLite whether another connection has committed, so outside edits are not
 * hidden by old rows. Statements are shared by all calls and hold their position, so a method that
 * steps one resets it before it returns.
 */
#include "server/store/Store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <span>

#include "server/store/Columns.hpp"
#include "server/store/Names.hpp"

namespace orbit::server {

namespace {

// Migration k takes the schema from version k to k + 1. Append, never edit: a file made by an
// older server is brought up to date step by step.
constexpr std::string_view kMigrations[] = {
    R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE avatars (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  player_name TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL, exp INTEGER NOT NULL, exp_day INTEGER NOT NULL,
  exp_day_max INTEGER NOT NULL, gold INTEGER NOT NULL, diamond INTEGER NOT NULL,
  cups INTEGER NOT NULL, week_id INTEGER NOT NULL, week_base_cups INTEGER NOT NULL,
  weapon_id INTEGER NOT NULL, clothes_id INTEGER NOT NULL, head_id INTEGER NOT NULL,
  guide_count INTEGER NOT NULL,
  share_day INTEGER NOT NULL, share_day_id INTEGER NOT NULL,
  share_week INTEGER NOT NULL, share_week_id INTEGER NOT NULL, share_total INTEGER NOT NULL
);
CREATE UNIQUE INDEX avatars_player_name ON avatars(player_name) WHERE player_name <> '';
CREATE INDEX avatars_ranking ON avatars(cups DESC, account_id);
CREATE TABLE items (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL,
  grid INTEGER NOT NULL,
  level INTEGER NOT NULL,
  PRIMARY KEY (account_id, item_id),
  UNIQUE (account_id, grid)
);
)sql",
    // Version 2: relations (follows and black lists) and the results of simulated matches.
    R"sql(
CREATE TABLE relations (
  owner_id INTEGER NOT NULL REFERENCES accounts(id),
  other_id INTEGER NOT NULL REFERENCES accounts(id),
  kind INTEGER NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  intimacy INTEGER NOT NULL DEFAULT 0,
  active_time INTEGER NOT NULL,
  PRIMARY KEY (owner_id, kind, other_id)
);
CREATE INDEX relations_other ON relations(other_id, kind);
CREATE TABLE match_results (
  room_id INTEGER NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  seed INTEGER NOT NULL,
  team INTEGER NOT NULL,
  place INTEGER NOT NULL,
  won INTEGER NOT NULL,
  kills INTEGER NOT NULL,
  life INTEGER NOT NULL,
  cup_change INTEGER NOT NULL,
  exp_gain INTEGER NOT NULL,
  finished_at INTEGER NOT NULL,
  PRIMARY KEY (room_id, account_id)
);
)sql",
    // Version 3: how each password hash was made, and the keys names are unique by. The keys
    // are filled in by FillNameKeys and their unique indexes made after it (kVersion3Indexes).
    R"sql(
ALTER TABLE accounts ADD COLUMN hash_kind INTEGER NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN name_key TEXT;
ALTER TABLE avatars ADD COLUMN player_name_key TEXT;
)sql",
    // Version 4: the day the day's experience counts, and the purchase ledger.
    R"sql(
ALTER TABLE avatars ADD COLUMN exp_day_id INTEGER NOT NULL DEFAULT 0;
CREATE TABLE purchases (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  goods_id INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  money_type INTEGER NOT NULL,
  price INTEGER NOT NULL,
  bought_at INTEGER NOT NULL
);
CREATE INDEX purchases_account ON purchases(account_id, goods_id);
)sql",
};

// SQLite lets a unique index hold many NULLs, so names without a key can stand side by side while
// two equal keys are refused. These indexes are what makes CreateAccount and SetPlayerName fail on
// a taken key, even if nobody asked beforehand.
constexpr std::string_view kVersion3Indexes = R"sql(
CREATE UNIQUE INDEX accounts_name_key ON accounts(name_key);
CREATE UNIQUE INDEX avatars_player_name_key ON avatars(player_name_key);
)sql";

// The keys of the names a store already holds. Of names that share a key the oldest account
// keeps it and the others get none (NULL): they keep working under their exact names, and no
// new name or rename can take their key while its holder has it. A name that is not a valid
// name (bytes an older server let in) gets no key either.
void FillNameKeys(Database& db, std::string_view table, std::string_view id, std::string_view name,
                  std::string_view key) {
  // Table and column names cannot be bound as parameters, so they are joined into the SQL; pass
  // only names fixed in the code. The statements are prepared here, thus the key column must
  // already exist.
  std::string from = " FROM " + std::string(table);
  // The order by id decides who keeps a shared key. If ids 3 and 9 have the same key, 3 comes
  // first and is given it; at 9 the lookup finds it held, and the row stays NULL.
  Statement rows(db, "SELECT " + std::string(id) + ", " + std::string(name) + from + " WHERE " +
                         std::string(name) + " <> '' ORDER BY " + std::string(id));
  Statement taken(db, "SELECT 1" + from + " WHERE " + std::string(key) + " = ?");
  Statement set(db, "UPDATE " + std::string(table) + " SET " + std::string(key) + " = ? WHERE " +
                        std::string(id) + " = ?");
  while (rows.Step()) {
    std::optional<std::string> k = names::Key(rows.Text(1));
    if (!k) continue;
    bool held = taken.Bind(*k).Step();
    // Reset whether or not a row was found: SQLite refuses to bind new values to a statement that
    // is still in the middle of its rows.
    taken.Reset();
    if (!held) set.Bind(*k).Bind(rows.Int(0)).Run();
  }
  rows.Reset();
}

// The avatar's first two fields are its key and its name, which SaveAvatar leaves alone.
constexpr size_t kAvatarValues = 2;

// Selects the columns in the order of AvatarRecord's field list, the same list columns::Read goes
// by in LoadAvatar. A field added to that list needs a migration that adds its column, or
// preparing the statement fails.
std::string AvatarSelect(std::string_view tail) {
  return "SELECT " + columns::List<AvatarRecord>() + " FROM avatars " + std::string(tail);
}

}  // namespace

// Every query of the store, prepared once. Preparing checks the SQL against the schema, so this
// can only be built after Migrate has brought the tables and columns up to date.
struct Store::Statements {
  // The 2 in guestHashes is HashKind::GuestKey and must stay equal to it. In accountByName the
  // comparison name = ?1 yields 1 for the exact name and 0 for a match by key alone, so descending
  // order with LIMIT 1 prefers the exact one. saveItem updates on conflict instead of replacing
  // the row, which keeps its rowid and so its place in LoadItems.
  explicit Statements(Database& db)
      : getSecret(db, "SELECT value FROM meta WHERE key = 'login_secret'"),
        putSecret(db, "INSERT INTO meta (key, value) VALUES ('login_secret', ?)"),
        guestHashes(db, "SELECT EXISTS (SELECT 1 FROM accounts WHERE hash_kind = 2)"),
        // The exact name first: a name that shares its key with an older account (from
        // before the keys) finds its own account.
        accountByName(db,
                      "SELECT id, name, password_hash, hash_kind FROM accounts "
                      "WHERE name = ?1 OR name_key = ?2 ORDER BY name = ?1 DESC LIMIT 1"),
        accountById(db, "SELECT id, name, password_hash, hash_kind FROM accounts WHERE id = ?"),
        insertAccount(db,
                      "INSERT INTO accounts (name, name_key, password_hash, hash_kind, "
                      "created_at) VALUES (?, ?, ?, ?, ?)"),
        setHash(db, "UPDATE accounts SET password_hash = ?, hash_kind = ? WHERE id = ?"),
        loadAvatar(db, AvatarSelect("WHERE account_id = ?")),
        insertAvatar(db, columns::Insert<AvatarRecord>("avatars")),
        saveAvatar(db, "UPDATE avatars SET " + columns::Assignments<AvatarRecord>(kAvatarValues) +
                           " WHERE account_id = ?"),
        nameTaken(db,
                  "SELECT 1 FROM avatars WHERE (player_name = ?1 OR player_name_key = ?2) AND "
                  "account_id <> ?3"),
        setPlayerName(db,
                      "UPDATE avatars SET player_name = ?, player_name_key = ? "
                      "WHERE account_id = ?"),
        loadItems(db,
                  "SELECT item_id, count, grid, level FROM items WHERE account_id = ? "
                  "ORDER BY rowid"),
        saveItem(db,
                 "INSERT INTO items (account_id, item_id, count, grid, level) VALUES (?,?,?,?,?) "
                 "ON CONFLICT (account_id, item_id) DO UPDATE SET count = excluded.count, "
                 "grid = excluded.grid, level = excluded.level"),
        rankedPlayers(db, "SELECT " + columns::List<RankRecord>() + " FROM avatars"),
        dataVersion(db, "PRAGMA data_version"),
        recordPurchase(db, columns::Insert<PurchaseRecord>("purchases")),
        purchasesOf(db, "SELECT " + columns::List<PurchaseRecord>() +
                            " FROM purchases WHERE account_id = ? ORDER BY id") {}

  // Members are initialized in the order declared here, whatever the order of the list above; keep
  // the two alike.
  Statement getSecret, putSecret, guestHashes, accountByName, accountById, insertAccount, setHash,
      loadAvatar, insertAvatar, saveAvatar, nameTaken, setPlayerName, loadItems, saveItem,
      rankedPlayers, dataVersion, recordPurchase, purchasesOf;
};

// The order matters: the statements need the migrated schema. The hooks are given this object's
// address, so the store must stay where it was built for as long as the database is open.
Store::Store(const std::string& path) : path_(path), db_(path) {
  Migrate();
  s_ = std::make_unique<Statements>(db_);
  sqlite3_commit_hook(db_.Handle(), &Store::OnCommit, this);
  sqlite3_rollback_hook(db_.Handle(), &Store::OnRollback, this);
}

// SQLite calls this as a transaction is about to commit, also for a single statement run outside
// one. A hook must not use the connection that called it, so only memory is touched here.
int Store::OnCommit(void* store) {
  auto* self = static_cast<Store*>(store);
  // With nothing waiting, the buffers just change places. Otherwise the new changes go behind the
  // old: 2 not yet taken and 3 pending make 5, in the order they were written, so a later value of
  // a player still comes after an earlier one.
  if (self->committed_.empty()) {
    self->committed_.swap(self->pending_);
  } else {
    self->committed_.insert(self->committed_.end(), self->pending_.begin(), self->pending_.end());
    self->pending_.clear();
  }
  // Any other value would make SQLite turn the commit into a rollback.
  return 0;  // the commit goes on
}

// The cache is updated as writes run, before they commit, so after a rollback it may hold rows the
// file never got. It is dropped whole, as nothing records which entries the transaction touched.
void Store::OnRollback(void* store) {
  auto* self = static_cast<Store*>(store);
  self->pending_.clear();
  self->DropCache();
}

// The callback Begin gives its Transaction, with mark the length of pending_ when it began: at
// mark 3 with 5 pending, the last 2 are cut off and the earlier 3 stay.
void Store::RolledBack(void* store, size_t mark) {
  auto* self = static_cast<Store*>(store);
  // The comparison is needed because OnRollback may already have emptied pending_; a plain resize
  // would then grow it again with blank changes.
  if (self->pending_.size() > mark) self->pending_.resize(mark);
  self->DropCache();  // rare: a refusal takes no transaction, so this is a failure
}

namespace {
// The players whose rows the cache keeps at most; past it, it starts again.
constexpr size_t kCachedPlayers = 200000;
}  // namespace

void Store::DropCache() {
  avatars_.clear();
  items_.clear();
}

// data_version changes when another connection commits, not by this connection's own commits, so
// the store's writes leave its cache standing. Run before each cached read.
void Store::CheckOutside() {
  s_->dataVersion.Step();
  int64_t version = s_->dataVersion.Int(0);
  s_->dataVersion.Reset();
  if (version != dataVersion_) {
    // dataVersion_ starts at -1, so the first look only notes the version: there is nothing
    // earlier to compare with, and it does not count as an outside change.
    if (dataVersion_ >= 0) {
      DropCache();
      ++outside_;
    }
    dataVersion_ = version;
  }
}

// A running count rather than a flag, since LoadAvatar and LoadItems may notice the change first;
// the caller compares it with the value it saw last. Several outside commits between two looks
// count as one.
uint64_t Store::OutsideChanges() {
  CheckOutside();
  return outside_;
}

// Copies only what the ranking shows. The change waits in pending_ until the commit hook runs, so
// call this before the write's statement.
void Store::Note(RankChange::What what, const AvatarRecord& a) {
  RankChange& c = pending_.emplace_back();
  c.what = what;
  RankRecord& r = c.record;
  r.accountId = a.accountId;
  // SaveAvatar does not store the name, so the one in its record may differ from the file's; it is
  // left empty for Values, and a reader of the change must not take it as the name.
  if (what != RankChange::Values) r.playerName = a.playerName;
  r.level = a.level;
  r.weaponId = a.weaponId;
  r.clothesId = a.clothesId;
  r.headId = a.headId;
  r.cups = a.cups;
  r.weekId = a.weekId;
  r.weekBaseCups = a.weekBaseCups;
}

// Clearing comes first, or the caller's old entries would be swapped into committed_ and handed
// out again next time. The swap also passes the caller's buffer back for reuse.
void Store::TakeRankChanges(std::vector<RankChange>& out) {
  out.clear();
  out.swap(committed_);
}

// Defined here because Statements is incomplete in the header. s_ is declared after db_ and is
// therefore destroyed first, so the statements are finalized while the database is still open.
Store::~Store() = default;

// Each step runs in its own transaction together with its new version number, so a failure leaves
// the file at the last finished step and the next start goes on from there. A file at version 2
// runs kMigrations[2], gets its name keys and indexes, becomes 3, then runs kMigrations[3] and
// becomes 4. kSchemaVersion must equal the number of entries in kMigrations.
void Store::Migrate() {
  int version = db_.UserVersion();
  if (version > kSchemaVersion) {
    throw StoreError("the store has schema version " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(kSchemaVersion));
  }
  for (; version < kSchemaVersion; ++version) {
    Transaction tx(db_);
    db_.Exec(kMigrations[version]);
    if (version + 1 == 3) {
      // The order is fixed: the script above adds the key columns, these calls fill them, and only
      // then can the unique indexes be made over the finished keys.
      FillNameKeys(db_, "accounts", "id", "name", "name_key");
      FillNameKeys(db_, "avatars", "account_id", "player_name", "player_name_key");
      db_.Exec(kVersion3Indexes);
    }
    db_.Exec("PRAGMA user_version = " + std::to_string(version + 1));
    tx.Commit();
  }
}

// Returns the stored secret if there is one, otherwise stores and returns `fresh`. `fresh` must
// itself be `bytes` long: it is stored as given, and a different length is refused when it is read
// at a later start.
std::vector<uint8_t> Store::SecretOrCreate(size_t bytes, const std::vector<uint8_t>& fresh) {
  Transaction tx(db_);
  if (s_->getSecret.Step()) {
    std::vector<uint8_t> secret = s_->getSecret.Blob(0);
    s_->getSecret.Reset();
    if (secret.size() != bytes) throw StoreError("the stored login secret has the wrong size");
    return secret;
  }
  s_->getSecret.Reset();
  s_->putSecret.Bind(std::span<const uint8_t>(fresh)).Run();
  tx.Commit();
  return fresh;
}

std::vector<uint8_t> Store::GuestKeyOrCreate(size_t bytes, const std::vector<uint8_t>& fresh) {
  s_->guestHashes.Step();
  // SELECT EXISTS yields exactly one row, 0 or 1, so the result of Step needs no test. KeyFile is
  // told it may make a new key only when no account has a hash of that kind.
  bool anyMade = s_->guestHashes.Int(0) != 0;
  s_->guestHashes.Reset();
  return KeyFile(GuestKeyPath(path_), bytes, fresh, !anyMade);
}

namespace {
// Expects a statement standing on a row, with columns id, name, password_hash, hash_kind in that
// order. The values are read before the reset, which gives up the row.
AccountRecord ReadAccount(Statement& s) {
  AccountRecord a{s.Int(0), s.Text(1), s.Text(2), static_cast<HashKind>(s.Int(3))};
  s.Reset();
  return a;
}

// A name without a key (not a valid name) binds NULL, which no key equals.
void BindKey(Statement& s, std::string_view name) {
  std::optional<std::string> key = names::Key(name);
  if (key) {
    s.Bind(*key);
  } else {
    s.BindNull();
  }
}
}  // namespace

// BindKey fills the second parameter, so it must come directly after the name is bound.
std::optional<AccountRecord> Store::FindAccount(std::string_view name) {
  s_->accountByName.Bind(name);
  BindKey(s_->accountByName, name);
  if (!s_->accountByName.Step()) {
    s_->accountByName.Reset();
    return std::nullopt;
  }
  return ReadAccount(s_->accountByName);
}

std::optional<AccountRecord> Store::FindAccount(int64_t id) {
  if (!s_->accountById.Bind(id).Step()) {
    s_->accountById.Reset();
    return std::nullopt;
  }
  return ReadAccount(s_->accountById);
}

int64_t Store::CreateAccount(std::string_view name, std::string_view passwordHash, HashKind kind,
                             int64_t createdAt) {
  s_->insertAccount.Bind(name);
  BindKey(s_->insertAccount, name);
  s_->insertAccount.Bind(passwordHash).Bind(static_cast<int64_t>(kind)).Bind(createdAt).Run();
  // accounts.id is an INTEGER PRIMARY KEY, hence the rowid SQLite just assigned. Read it before
  // any other insert on this connection.
  return db_.LastInsertId();
}

void Store::SetPasswordHash(int64_t accountId, std::string_view passwordHash, HashKind kind) {
  s_->setHash.Bind(passwordHash).Bind(static_cast<int64_t>(kind)).Bind(accountId).Run();
}

// Returns a copy, so changing it has no effect until SaveAvatar. An account without an avatar is
// not remembered and is looked up again each time.
std::optional<AvatarRecord> Store::LoadAvatar(int64_t accountId) {
  CheckOutside();
  if (auto it = avatars_.find(accountId); it != avatars_.end()) return it->second;
  Statement& s = s_->loadAvatar;
  if (!s.Bind(accountId).Step()) {
    s.Reset();
    return std::nullopt;
  }
  auto a = columns::Read<AvatarRecord>(s);
  s.Reset();
  // Dropping clears the item lists too; the row just read is a local copy and is cached
  // afterwards.
  if (avatars_.size() >= kCachedPlayers) DropCache();
  avatars_.emplace(accountId, a);
  return a;
}

void Store::InsertAvatar(const AvatarRecord& avatar) {
  // Noted first: a statement outside a transaction commits as it runs.
  Note(RankChange::Row, avatar);
  columns::Bind(s_->insertAvatar, avatar);
  s_->insertAvatar.Run();
  avatars_.insert_or_assign(avatar.accountId, avatar);
  items_.insert_or_assign(avatar.accountId, std::vector<ItemRecord>{});  // a new player's
}

void Store::SaveAvatar(const AvatarRecord& avatar) {
  Note(RankChange::Values, avatar);
  // Binding skips the id and the name, matching the SET list built with the same kAvatarValues.
  // The account id then fills the last parameter, the WHERE.
  columns::Bind(s_->saveAvatar, avatar, kAvatarValues);
  s_->saveAvatar.Bind(avatar.accountId).Run();
  if (auto it = avatars_.find(avatar.accountId); it != avatars_.end()) {
    std::string name = std::move(it->second.playerName);  // not written here: the stored one
    it->second = avatar;
    it->second.playerName = std::move(name);
  }
}

bool Store::PlayerNameTaken(std::string_view name, int64_t exceptAccount) {
  s_->nameTaken.Bind(name);
  BindKey(s_->nameTaken, name);
  bool taken = s_->nameTaken.Bind(exceptAccount).Step();
  s_->nameTaken.Reset();
  return taken;
}

// Stores the name and its key together, so they cannot drift apart.
void Store::SetPlayerName(int64_t accountId, std::string_view name) {
  s_->setPlayerName.Bind(name);
  if (name.empty()) {
    s_->setPlayerName.BindNull();
  } else {
    BindKey(s_->setPlayerName, name);
  }
  RankChange& c = pending_.emplace_back();
  c.what = RankChange::Name;
  c.record.accountId = accountId;
  c.record.playerName = name;
  s_->setPlayerName.Bind(accountId).Run();
  if (auto it = avatars_.find(accountId); it != avatars_.end()) it->second.playerName = name;
}

std::vector<ItemRecord> Store::LoadItems(int64_t accountId) {
  CheckOutside();
  if (auto it = items_.find(accountId); it != items_.end()) return it->second;
  std::vector<ItemRecord> items;
  Statement& s = s_->loadItems;
  s.Bind(accountId);
  while (s.Step()) items.push_back({s.Int(0), s.Int(1), s.Int(2), s.Int(3)});
  s.Reset();
  if (items_.size() >= kCachedPlayers) DropCache();
  items_.emplace(accountId, items);
  return items;
}

void Store::SaveItem(int64_t accountId, const ItemRecord& item) {
  s_->saveItem.Bind(accountId).Bind(item.itemId).Bind(item.count).Bind(item.grid).Bind(item.level);
  s_->saveItem.Run();
  if (auto it = items_.find(accountId); it != items_.end()) {
    // Mirrors the upsert on a cached list: a known item is replaced in place, a new one goes to
    // the end, where ORDER BY rowid would normally put it. A list not in the cache is left alone
    // and read whole by the next LoadItems.
    auto same = std::find_if(it->second.begin(), it->second.end(),
                             [&](const ItemRecord& r) { return r.itemId == item.itemId; });
    if (same != it->second.end()) {
      *same = item;
    } else {
      it->second.push_back(item);
    }
  }
}

void Store::RecordPurchase(const PurchaseRecord& p) {
  columns::Bind(s_->recordPurchase, p);
  s_->recordPurchase.Run();
}

// The row id is not part of PurchaseRecord; SQLite assigns it on insert, and ordering by it gives
// the order of recording.
std::vector<PurchaseRecord> Store::PurchasesOf(int64_t accountId) {
  std::vector<PurchaseRecord> rows;
  Statement& s = s_->purchasesOf;
  s.Bind(accountId);
  while (s.Step()) rows.push_back(columns::Read<PurchaseRecord>(s));
  s.Reset();
  return rows;
}

std::vector<RankRecord> Store::RankedPlayers() {
  std::vector<RankRecord> rows;
  Statement& s = s_->rankedPlayers;
  while (s.Step()) rows.push_back(columns::Read<RankRecord>(s));
  s.Reset();
  return rows;
}

}  // namespace orbit::server
