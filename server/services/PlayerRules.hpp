#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "orbit/protocol/CommonRecords.hpp"
#include "server/store/Store.hpp"

namespace orbit {
class DataUtil;
}

namespace orbit::server {

// The lobby's rules over the design tables the client reads: what a player starts with, where
// skins sit, what they add up to, what a level or tier unlocks.
//
// Grids: a skin in use sits at its kind's grid (missile skins 0, planet skins 1), below
// USED_GRID_LIMIT as the client reads it; an owned skin not in use sits at the first free grid
// from 1000 up.
namespace rules {

inline constexpr int64_t kFirstBagGrid = 1000;
inline constexpr int64_t kStartGold = 500;
inline constexpr int64_t kStartDiamonds = 200;
// What every player starts with in use: the default missile and the level-1 planet.
inline constexpr int64_t kDefaultMissile = 30000001;
inline constexpr int64_t kStartPlanet = 30010010;
inline constexpr int64_t kMaxItemLevel = 255;
inline constexpr int64_t kDiamondMoneyType = 40100102;
// The experience a player may gain in one UTC day of the server's clock; a match's experience
// past it is not added.
inline constexpr int64_t kDayExpAllowance = 1000;

// Days and weeks of the server's clock, in UTC; weeks begin on Monday at 00:00.
inline int64_t DayId(int64_t seconds) {
  return seconds / 86400;
}
inline int64_t WeekId(int64_t seconds) {
  return (seconds / 86400 + 3) / 7;
}

int64_t WeekChange(const AvatarRecord& a, int64_t week);
// Sets the trophy count, first starting the week's baseline when a new week has begun.
void SetCups(AvatarRecord& a, int64_t cups, int64_t week);
int64_t TierOf(const DataUtil& tables, int64_t cups);

// The experience gained on `day` (DayId): 0 when the count is of an earlier day.
int64_t ExpToday(const AvatarRecord& a, int64_t day);
// Adds `gain` up to what is left of the day's allowance (a new day's count starting at 0), and
// raises the level while the level's experience is reached and a next level exists. Gives the
// experience added.
int64_t GainExp(const DataUtil& tables, AvatarRecord& a, int64_t gain, int64_t day);

AvatarRecord NewAvatar(int64_t accountId, int64_t week);
std::vector<ItemRecord> StartingItems();

// The avatar as sent, the day's experience of `day` with the day's allowance.
stAvatarInfo AvatarInfo(const AvatarRecord& a, int64_t week, int64_t day);
stItemInfo ItemInfo(const ItemRecord& item);
std::vector<stItemInfo> ItemInfos(const std::vector<ItemRecord>& items);
// The attributes of the skins in use: base amounts, growth per level (ten-thousandths, rounded
// down) and the extra attributes, summed by attribute id.
stAttribute Attributes(const DataUtil& tables, const std::vector<ItemRecord>& items);

ItemRecord* FindItem(std::vector<ItemRecord>& items, int64_t itemId);
ItemRecord* ItemAtGrid(std::vector<ItemRecord>& items, int64_t grid);
int64_t FreeBagGrid(const std::vector<ItemRecord>& items);
// The in-use grid of an equipment kind, or -1 for a kind that is not worn (head icons).
int64_t UsedGridOf(int64_t equipType);

// Puts into `items` (and the store) every goods the player is given and does not own yet: those
// of LockType_Level or LockType_Tier whose level or tier it has reached, and those of
// LockType_Granted, which every player is given (at account creation, and at the next enter of
// an account made before); gives the added records.
std::vector<ItemRecord> GrantUnlocked(Store& store, const DataUtil& tables, const AvatarRecord& a,
                                      std::vector<ItemRecord>& items);

// The server's blocked-word check of a player name: the whole name is compared with each word
// of the blocked-word table after both are compacted (names::Compact: white space, zero-width,
// bidi and other refused characters removed, then NFKC case-folded), so "ad min" and "ADMIN"
// are "Admin". A name that merely contains a word passes, as on the client (whose own check
// compares the exact text).
class BlockedWords {
 public:
  BlockedWords();  // from cfg_blockingWords
  bool Blocks(std::string_view name) const;

 private:
  std::unordered_set<std::string> compacted_;
};

}  // namespace rules
}  // namespace orbit::server
