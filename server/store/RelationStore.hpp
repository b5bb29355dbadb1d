#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/common/RelationEnums.hpp"
#include "server/store/Database.hpp"

namespace orbit::server {

// One player's relation to another as the owner keeps it: the kind (a relation bit of the wire,
// PersionType_Concerned for a follow or PersionType_Black), the owner's remark for the other, the
// intimacy points and when the relation last changed.
struct RelationRecord {
  int64_t ownerId = 0;
  int64_t otherId = 0;
  int64_t kind = 0;
  std::string remark;
  int64_t intimacy = 0;
  int64_t activeTime = 0;
};

// The relations table of the store (schema version 2): one row per (owner, other, kind). A
// player's fans are the follow rows whose other is that player. Callers wrap each change in
// one Transaction of the store's database.
class RelationStore {
 public:
  explicit RelationStore(Database& db);
  ~RelationStore();

  std::optional<RelationRecord> Find(int64_t owner, int64_t other, int64_t kind);
  void Insert(const RelationRecord& r);
  bool Remove(int64_t owner, int64_t other, int64_t kind);  // false when there was none
  void SetRemark(int64_t owner, int64_t other, int64_t kind, std::string_view remark);

  int64_t CountOwned(int64_t owner, int64_t kind);  // follows, black list
  int64_t CountFollowers(int64_t other);            // fans
  // A page of a list, newest change first: the owner's rows of `kind`, or (fans) the follow rows
  // naming `other`. Each record is seen from the list's owner: for a fan row the other
  // is the fan.
  std::vector<RelationRecord> PageOwned(int64_t owner, int64_t kind, int64_t offset, int64_t count);
  std::vector<RelationRecord> PageFollowers(int64_t other, int64_t offset, int64_t count);
  // Players ordered by trophies (then id), neither `self` nor anyone `self` follows or
  // black-listed.
  std::vector<int64_t> Recommend(int64_t self, int64_t count);

 private:
  struct Statements;
  std::unique_ptr<Statements> s_;
};

}  // namespace orbit::server
