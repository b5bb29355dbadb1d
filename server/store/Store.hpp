#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orbit/reflect/FieldList.hpp"
#include "server/store/Database.hpp"

namespace orbit::server {

// How an account's password hash was made (accounts.hash_kind).
enum class HashKind : int64_t {
  // Argon2id, stored before schema version 3: a guest's secret or a chosen password, which the
  // store cannot tell apart.
  Argon2idEarlier = 0,
  Argon2id = 1,  // Argon2id of a password a person chose (account creation)
  GuestKey = 2,  // the keyed hash of a guest's secret
};

struct AccountRecord {
  int64_t id = 0;
  std::string name;
  // Argon2id: libsodium's string (algorithm, parameters, salt, hash); GuestKey: 64 hex digits.
  std::string passwordHash;
  HashKind hashKind = HashKind::Argon2id;
};

// One player's lobby state (player id = account id). The weekly trophy change is
// cups - weekBaseCups while weekId is the current week, else 0; the day's experience is expDay
// while expDayId is the current UTC day, else 0. Its columns are its field list (below): the
// account id, the name, then the values SaveAvatar writes.
struct AvatarRecord {
  int64_t accountId = 0;
  std::string playerName;  // empty until the player sets one
  int64_t level = 1;
  int64_t exp = 0;
  int64_t expDay = 0;
  int64_t expDayMax = 0;  // the allowance sent with the day's experience
  int64_t gold = 0;
  int64_t diamond = 0;
  int64_t cups = 0;
  int64_t weekId = 0;
  int64_t weekBaseCups = 0;
  int64_t weaponId = 0;
  int64_t clothesId = 0;
  int64_t headId = 0;
  int64_t guideCount = 0;
  int64_t shareDay = 0;
  int64_t shareDayId = 0;
  int64_t shareWeek = 0;
  int64_t shareWeekId = 0;
  int64_t shareTotal = 0;
  int64_t expDayId = 0;  // the UTC day expDay counts (schema version 4)
};

struct ItemRecord {
  int64_t itemId = 0;
  int64_t count = 1;
  int64_t grid = 0;
  int64_t level = 0;
};

// One acknowledged purchase (schema version 4): who bought which goods row when, at what price.
struct PurchaseRecord {
  int64_t accountId = 0;
  int64_t goodsId = 0;
  int64_t itemId = 0;
  int64_t moneyType = 0;
  int64_t price = 0;
  int64_t boughtAt = 0;  // Unix seconds of the server's clock
};

// What the ranking shows of a player.
struct RankRecord {
  int64_t accountId = 0;
  std::string playerName;
  int64_t level = 0;
  int64_t weaponId = 0;
  int64_t clothesId = 0;
  int64_t headId = 0;
  int64_t cups = 0;
  int64_t weekId = 0;
  int64_t weekBaseCups = 0;
};

// A committed change of what the ranking shows: a new player (Row), the values of a saved
// avatar but its name (Values), or a name set (Name).
struct RankChange {
  enum What : uint8_t { Row, Values, Name };
  What what = Row;
  RankRecord record;
};

// The server's storage: one SQLite file, its schema migrated by version on open, every query a
// statement prepared once. Callers wrap each request's changes in one Transaction (Begin()).
class Store {
 public:
  static constexpr int kSchemaVersion = 4;

  explicit Store(const std::string& path);  // opens, migrates; throws StoreError
  ~Store();

  Database& db() { return db_; }
  Transaction Begin() { return Transaction(db_, &Store::RolledBack, this, pending_.size()); }

  // The login-signature key: made at the first start, kept in the store.
  std::vector<uint8_t> SecretOrCreate(size_t bytes, const std::vector<uint8_t>& fresh);
  // The key of the guests' hashes, in its own file beside the store (GuestKeyPath, 0600): made
  // at the first start; when it is missing and accounts hold hashes made with it, the store
  // refuses to start (StoreError) rather than make a key none of them verifies with.
  std::vector<uint8_t> GuestKeyOrCreate(size_t bytes, const std::vector<uint8_t>& fresh);
  static std::string GuestKeyPath(const std::string& storePath) { return storePath + ".guest-key"; }

  // Names are unique by their key (names::Key): the account of that exact name, else the one
  // holding its key.
  std::optional<AccountRecord> FindAccount(std::string_view name);
  std::optional<AccountRecord> FindAccount(int64_t id);
  // Throws StoreError when the name or its key is taken.
  int64_t CreateAccount(std::string_view name, std::string_view passwordHash, HashKind kind,
                        int64_t createdAt);
  void SetPasswordHash(int64_t accountId, std::string_view passwordHash, HashKind kind);

  // Players' rows are read through a cache (the store stays the truth): each avatar and item
  // list read once, kept as every write of this store changes it, and dropped when a
  // transaction rolls back or when another connection has committed to the file since (an
  // operator's --grant beside the server: PRAGMA data_version).
  std::optional<AvatarRecord> LoadAvatar(int64_t accountId);
  void InsertAvatar(const AvatarRecord& avatar);  // a new avatar, its name empty
  void SaveAvatar(const AvatarRecord& avatar);    // every value but the name
  // True when another account's player has this exact name or its key.
  bool PlayerNameTaken(std::string_view name, int64_t exceptAccount);
  // Sets the name with its key (throws StoreError when another player holds the key).
  void SetPlayerName(int64_t accountId, std::string_view name);

  std::vector<ItemRecord> LoadItems(int64_t accountId);
  void SaveItem(int64_t accountId, const ItemRecord& item);  // insert or replace by item id

  // The purchase ledger: one row per acknowledged purchase, in the purchase's transaction.
  void RecordPurchase(const PurchaseRecord& p);
  std::vector<PurchaseRecord> PurchasesOf(int64_t accountId);  // oldest first

  // Every player as the ranking shows it, in no order.
  std::vector<RankRecord> RankedPlayers();
  // The ranking's changes committed since the last call (swapped into `out`, which is cleared
  // first): the avatars written are noted as they are written, and handed over when their
  // transaction commits (dropped when it rolls back).
  void TakeRankChanges(std::vector<RankChange>& out);
  // Counts the times another connection was found to have committed to the file (the
  // ranking reloads when it moves).
  uint64_t OutsideChanges();

 private:
  void Migrate();
  void Note(RankChange::What what, const AvatarRecord& a);
  static int OnCommit(void* store);
  static void OnRollback(void* store);
  static void RolledBack(void* store, size_t mark);
  void DropCache();
  // Drops the cache when another connection has committed since the last look.
  void CheckOutside();

  std::string path_;
  Database db_;
  struct Statements;
  std::unique_ptr<Statements> s_;
  std::vector<RankChange> pending_;    // written in the open transaction
  std::vector<RankChange> committed_;  // committed, not yet taken
  std::unordered_map<int64_t, AvatarRecord> avatars_;
  std::unordered_map<int64_t, std::vector<ItemRecord>> items_;
  int64_t dataVersion_ = -1;
  uint64_t outside_ = 0;
};

}  // namespace orbit::server

namespace orbit {
// The stored records' columns, each under its column name.
ORBIT_FIELDS(server::AvatarRecord, ORBIT_WIRE_NAME(accountId, "account_id"),
             ORBIT_WIRE_NAME(playerName, "player_name"), level, exp,
             ORBIT_WIRE_NAME(expDay, "exp_day"), ORBIT_WIRE_NAME(expDayMax, "exp_day_max"), gold,
             diamond, cups, ORBIT_WIRE_NAME(weekId, "week_id"),
             ORBIT_WIRE_NAME(weekBaseCups, "week_base_cups"),
             ORBIT_WIRE_NAME(weaponId, "weapon_id"), ORBIT_WIRE_NAME(clothesId, "clothes_id"),
             ORBIT_WIRE_NAME(headId, "head_id"), ORBIT_WIRE_NAME(guideCount, "guide_count"),
             ORBIT_WIRE_NAME(shareDay, "share_day"), ORBIT_WIRE_NAME(shareDayId, "share_day_id"),
             ORBIT_WIRE_NAME(shareWeek, "share_week"),
             ORBIT_WIRE_NAME(shareWeekId, "share_week_id"),
             ORBIT_WIRE_NAME(shareTotal, "share_total"), ORBIT_WIRE_NAME(expDayId, "exp_day_id"))
ORBIT_FIELDS(server::RankRecord, ORBIT_WIRE_NAME(accountId, "account_id"),
             ORBIT_WIRE_NAME(playerName, "player_name"), level,
             ORBIT_WIRE_NAME(weaponId, "weapon_id"), ORBIT_WIRE_NAME(clothesId, "clothes_id"),
             ORBIT_WIRE_NAME(headId, "head_id"), cups, ORBIT_WIRE_NAME(weekId, "week_id"),
             ORBIT_WIRE_NAME(weekBaseCups, "week_base_cups"))
ORBIT_FIELDS(server::PurchaseRecord, ORBIT_WIRE_NAME(accountId, "account_id"),
             ORBIT_WIRE_NAME(goodsId, "goods_id"), ORBIT_WIRE_NAME(itemId, "item_id"),
             ORBIT_WIRE_NAME(moneyType, "money_type"), price,
             ORBIT_WIRE_NAME(boughtAt, "bought_at"))
}  // namespace orbit
