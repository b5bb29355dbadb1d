/*
 * Answers ranking queries from a sorted vector of keys, a map of player records and a small cache
 * of encoded pages. PlaceOf and Page call Sync first, which either applies the store's committed
 * changes one by one or reloads everything. Both containers must hold the same players with the
 * same cups, since a player's key is rebuilt from the map to find its place in the vector.
 */
#include "server/services/Ranking.hpp"

#include <algorithm>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerRules.hpp"

namespace orbit::server {

namespace {

// The cached pages, at most: beyond, the oldest goes.
constexpr size_t kCachedPages = 64;

// Where the asker's place sits in each answer's body: L2CAckRankListResult has the rank type
// and the place before its rows, G2CAckAllRankList has them after (both u32).
constexpr size_t kSelfRankBytes = 4;

template <class T>
std::vector<uint8_t> Encoded(const T& record) {
  BinaryWriter w;
  Encode(w, record);
  auto bytes = w.Bytes();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

Ranking::Ranking(Store& store) : store_(store) {
  Load();
}

void Ranking::Load() {
  // Read before the rows, so a write from outside that lands between the two reads is seen as a
  // difference at the next Sync.
  outside_ = store_.OutsideChanges();
  std::vector<RankRecord> all = store_.RankedPlayers();
  order_.clear();
  players_.clear();
  cache_.clear();
  order_.reserve(all.size());
  for (RankRecord& r : all) {
    order_.push_back({r.cups, r.accountId});
    // Copied out because r is moved from in the same call.
    int64_t id = r.accountId;
    players_.emplace(id, std::move(r));
  }
  std::sort(order_.begin(), order_.end());
  store_.TakeRankChanges(changes_);  // what the store held before is in the order already
}

// For a key in the order this is its index; for one not in it, the position where it belongs.
size_t Ranking::IndexOf(const Key& key) const {
  return static_cast<size_t>(std::lower_bound(order_.begin(), order_.end(), key) - order_.begin());
}

void Ranking::Sync() {
  if (store_.OutsideChanges() != outside_) return Load();
  store_.TakeRankChanges(changes_);
  for (const RankChange& c : changes_) Apply(c);
}

void Ranking::Forget(size_t low, size_t high) {
  std::erase_if(cache_, [&](const CachedPage& p) {
    // Page 101 covers places 101 to 200: a change at 200 drops it, one at 201 does not.
    return p.first <= high && low < static_cast<size_t>(p.first) + kPageSize;
  });
}

void Ranking::Apply(const RankChange& change) {
  const RankRecord& n = change.record;
  auto it = players_.find(n.accountId);
  if (it == players_.end()) {
    if (change.what == RankChange::Name) return;  // no such player (the row came first)
    Key key{n.cups, n.accountId};
    size_t at = IndexOf(key);
    order_.insert(order_.begin() + static_cast<ptrdiff_t>(at), key);
    players_.emplace(n.accountId, n);
    // Each later player moves down one place. The size is read after the insert, so a page that
    // just gained its last row is dropped too.
    Forget(at + 1, order_.size());
    return;
  }
  RankRecord& r = it->second;
  size_t place = IndexOf({r.cups, r.accountId}) + 1;
  if (change.what == RankChange::Name) {
    if (r.playerName != n.playerName) {
      r.playerName = n.playerName;
      Forget(place, place);
    }
    return;
  }
  if (n.cups != r.cups) {
    order_.erase(order_.begin() + static_cast<ptrdiff_t>(place - 1));
    Key key{n.cups, n.accountId};
    // Searched after the old key is gone, so the index is the final one. Moving from place 5 to 2
    // shifts only places 2 to 5, and only their pages are dropped.
    size_t to = IndexOf(key);
    order_.insert(order_.begin() + static_cast<ptrdiff_t>(to), key);
    Forget(std::min(place, to + 1), std::max(place, to + 1));
  } else if (n.level != r.level || n.weaponId != r.weaponId || n.clothesId != r.clothesId ||
             n.headId != r.headId || n.weekId != r.weekId || n.weekBaseCups != r.weekBaseCups ||
             (change.what == RankChange::Row && n.playerName != r.playerName)) {
    Forget(place, place);
  }
  // The name is taken from a Row change only; otherwise the held one is saved before r is
  // overwritten.
  std::string name = change.what == RankChange::Row ? n.playerName : std::move(r.playerName);
  r = n;
  r.playerName = std::move(name);
}

uint32_t Ranking::PlaceOf(int64_t accountId) {
  Sync();
  auto it = players_.find(accountId);
  if (it == players_.end()) return 0;
  return static_cast<uint32_t>(IndexOf({it->second.cups, accountId}) + 1);
}

std::span<const uint8_t> Ranking::Page(Answer answer, uint32_t first, uint32_t selfRank,
                                       int64_t week) {
  Sync();
  first = std::max<uint32_t>(first, 1);
  // The rows show the week's change, so pages built for another week are wrong even with no trophy
  // moved.
  if (week != cacheWeek_) {
    cache_.clear();
    cacheWeek_ = week;
  }
  auto cached = std::find_if(cache_.begin(), cache_.end(), [&](const CachedPage& p) {
    return p.answer == answer && p.first == first;
  });
  if (cached == cache_.end()) {
    std::vector<stRankAvatarInfo> rows;
    // A start past the last player gives an empty page.
    size_t begin = std::min<size_t>(first - 1, order_.size());
    size_t end = std::min<size_t>(begin + kPageSize, order_.size());
    rows.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
      const RankRecord& r = players_.at(order_[i].id);
      AvatarRecord weekly;
      weekly.cups = r.cups;
      weekly.weekId = r.weekId;
      weekly.weekBaseCups = r.weekBaseCups;
      rows.push_back(stRankAvatarInfo{
          .uiPlayerId = static_cast<uint64_t>(r.accountId),
          .szName = r.playerName,
          .uiLevel = static_cast<uint16_t>(std::clamp<int64_t>(r.level, 0, UINT16_MAX)),
          .uiWeaponId = static_cast<uint32_t>(r.weaponId),
          .uiClothesId = static_cast<uint32_t>(r.clothesId),
          .uiHeadId = static_cast<uint32_t>(r.headId),
          .uiParam = static_cast<uint32_t>(r.cups),
          .nTowerWeekNum = static_cast<int32_t>(rules::WeekChange(weekly, week)),
          .uiRank = static_cast<uint16_t>(std::min<size_t>(i + 1, UINT16_MAX))});
    }
    // The front is the page built longest ago, however often it is asked for.
    if (cache_.size() >= kCachedPages) cache_.erase(cache_.begin());
    std::vector<uint8_t> body =
        answer == Answer::Lobby ? Encoded(L2CAckRankListResult{.uiRankType = common::RankType_Cups,
                                                               .sRankList = std::move(rows)})
                                : Encoded(G2CAckAllRankList{.sRankList = std::move(rows),
                                                            .uiRankType = common::RankType_Cups});
    cache_.push_back({answer, first, std::move(body)});
    cached = cache_.end() - 1;
  }
  // The cached body is shared by all askers, so the place is written into a copy, low byte first:
  // 300 becomes 44, 1, 0, 0.
  answer_.assign(cached->body.begin(), cached->body.end());
  size_t at = answer == Answer::Lobby ? sizeof(uint32_t) : answer_.size() - kSelfRankBytes;
  for (size_t b = 0; b < kSelfRankBytes; ++b) {
    answer_[at + b] = static_cast<uint8_t>(selfRank >> (8 * b));
  }
  return answer_;
}

}  // namespace orbit::server
