#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "orbit/protocol/MsgEnum.hpp"
#include "server/store/Store.hpp"

namespace orbit::server {

// The trophy ranking in memory: every player in order (trophies, then account id), so a
// player's place is a binary search and a page is a run of the order, whatever the number of
// players; the store stays the truth (loaded at start, then the changes its commits hand over,
// Store::TakeRankChanges). A page's encoded answer is kept until a change touches a place on
// it (a trophy count moving players, or a shown value of a player on it) or the week turns;
// each asker's answer is that page with its own place written in.
class Ranking {
 public:
  static constexpr uint32_t kPageSize = 100;
  // The two answers a ranking page has (1023 on the lobby's request, 10012 on the game's).
  enum class Answer : uint8_t { Lobby, Game };

  explicit Ranking(Store& store);

  // 1-based; 0 for an account without a player.
  uint32_t PlaceOf(int64_t accountId);
  size_t Size() {
    Sync();
    return order_.size();
  }
  // The encoded body of the page from place `first` (1-based; 0 is 1) for the player whose
  // place is `selfRank`, in `week`: valid until the next call.
  std::span<const uint8_t> Page(Answer answer, uint32_t first, uint32_t selfRank, int64_t week);

 private:
  struct Key {
    int64_t cups = 0;
    int64_t id = 0;
    bool operator<(const Key& o) const { return cups != o.cups ? cups > o.cups : id < o.id; }
    bool operator==(const Key& o) const = default;
  };
  struct CachedPage {
    Answer answer;
    uint32_t first;
    std::vector<uint8_t> body;
  };
  // The changes committed since the last sync; everything again when another connection has
  // written to the store meanwhile.
  void Sync();
  void Load();
  void Apply(const RankChange& change);
  size_t IndexOf(const Key& key) const;
  // Drops the cached pages showing any place from `low` to `high` (1-based).
  void Forget(size_t low, size_t high);

  Store& store_;
  std::vector<Key> order_;
  std::unordered_map<int64_t, RankRecord> players_;
  std::vector<RankChange> changes_;
  std::vector<CachedPage> cache_;
  int64_t cacheWeek_ = -1;
  uint64_t outside_ = 0;
  std::vector<uint8_t> answer_;
};

}  // namespace orbit::server
