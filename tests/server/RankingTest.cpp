// The ranking in memory against the order the store's rows give, after every kind of change:
// trophies up and down (ties by account id), a shown value, a name, a new player, a change
// rolled back; each page's cached answer, with the asker's place written in, is byte for byte
// the answer encoded afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ServerTestSupport.hpp"
#include "TestRuntime.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/services/Ranking.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using server::Ranking;

// Check compares a Ranking with a model rebuilt from the store on the spot, so a test only changes
// rows and calls Check again; it never tells the ranking what changed.
class RankingModel : public ::testing::Test {
 protected:
  // The week the avatars are created in and Check asks pages for, so a row's weekly change is its
  // trophies minus weekBaseCups rather than 0.
  static constexpr int64_t kWeek = 2973;

  void SetUp() override {
    server::Transaction tx = store.Begin();
    // With 100 rows to a page, 250 players fill two pages and half of a third, so full and partial
    // pages are both checked.
    for (int i = 0; i < 250; ++i) Add();
    tx.Commit();
  }
  int64_t Add() {
    int64_t id =
        store.CreateAccount("p" + std::to_string(next_++), "-", server::HashKind::GuestKey, 0);
    server::AvatarRecord a = server::rules::NewAvatar(id, kWeek);
    // 250 players share 40 possible values, so equal counts are certain and the tie rule is
    // exercised from the start.
    a.cups = random() % 40;  // many ties
    store.InsertAvatar(a);
    return id;
  }

  // The ranking as the store's rows order it.
  std::vector<server::RankRecord> Expected() {
    auto rows = store.RankedPlayers();
    // The rows are sorted here, so the model does not lean on the order the store returns. With 30
    // trophies each, account 5 stands ahead of account 9.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      return a.cups != b.cups ? a.cups > b.cups : a.accountId < b.accountId;
    });
    return rows;
  }

  void Check(Ranking& ranking, const std::string& step) {
    auto rows = Expected();
    ASSERT_EQ(ranking.Size(), rows.size()) << step;
    // A sample of the places: with 250 rows these are indexes 0, 37, 74 and so on up to 222.
    // Places count from 1, hence i + 1.
    for (size_t i = 0; i < rows.size(); i += 37) {
      EXPECT_EQ(ranking.PlaceOf(rows[i].accountId), i + 1) << step;
    }
    // 0 and 1 both mean the top, 240 starts off a page boundary, and 251 lies just past the first
    // 250 players, so its page is empty until one is added.
    for (uint32_t first : {0u, 1u, 101u, 201u, 240u, 251u}) {
      std::vector<stRankAvatarInfo> page;
      // Turns a one-based start into an index without wrapping below zero: 101 gives index 100,
      // and both 0 and 1 give index 0.
      for (size_t i = std::max<uint32_t>(first, 1) - 1; i < rows.size() && page.size() < 100; ++i) {
        const auto& r = rows[i];
        page.push_back(
            {.uiPlayerId = static_cast<uint64_t>(r.accountId),
             .szName = r.playerName,
             .uiLevel = static_cast<uint16_t>(r.level),
             .uiWeaponId = static_cast<uint32_t>(r.weaponId),
             .uiClothesId = static_cast<uint32_t>(r.clothesId),
             .uiHeadId = static_cast<uint32_t>(r.headId),
             .uiParam = static_cast<uint32_t>(r.cups),
             .nTowerWeekNum = static_cast<int32_t>(r.weekId == kWeek ? r.cups - r.weekBaseCups : 0),
             .uiRank = static_cast<uint16_t>(i + 1)});
      }
      // The asker's place differs by start. Starts 0 and 1 cover the same rows but carry places 7
      // and 8, so a place left over from an earlier answer would show.
      uint32_t self = 7 + first;
      auto lobby = ranking.Page(Ranking::Answer::Lobby, first, self, kWeek);
      EXPECT_EQ(std::vector<uint8_t>(lobby.begin(), lobby.end()),
                EncodeToBytes(L2CAckRankListResult{
                    .uiRankType = common::RankType_Cups, .uiSelfRank = self, .sRankList = page}))
          << step << " from " << first;
      auto game = ranking.Page(Ranking::Answer::Game, first, self, kWeek);
      EXPECT_EQ(std::vector<uint8_t>(game.begin(), game.end()),
                EncodeToBytes(G2CAckAllRankList{
                    .sRankList = page, .uiRankType = common::RankType_Cups, .uiSelfRank = self}))
          << step << " from " << first;
    }
  }

  uint32_t random() { return static_cast<uint32_t>(rng_()); }

  // Declared before the store, so the store is destroyed first and its directory removed
  // afterwards.
  TempDir dir;
  server::Store store{dir.Path("orbit.db")};
  // A fixed seed repeats the same changes on each run, so a failing step can be reproduced.
  std::mt19937 rng_{27};
  int next_ = 0;
};

TEST_F(RankingModel, EveryPageAndPlaceFollowTheStoreThroughEveryChange) {
  Ranking ranking(store);
  Check(ranking, "loaded");
  for (int step = 0; step < 120; ++step) {
    auto rows = store.RankedPlayers();
    int64_t id = rows[random() % rows.size()].accountId;
    server::AvatarRecord a = *store.LoadAvatar(id);
    std::string what;
    server::Transaction tx = store.Begin();
    switch (step % 6) {
      case 0:
      case 1:
        what = "trophies";
        // New counts reach 59 while the first ones stop at 39, so players move both up and down.
        server::rules::SetCups(a, static_cast<int64_t>(random() % 60), kWeek);
        store.SaveAvatar(a);
        break;
      case 2:
        what = "level";
        a.level += 1;
        store.SaveAvatar(a);
        break;
      case 3:
        what = "name";
        store.SetPlayerName(id, "N" + std::to_string(step));
        break;
      case 4:
        what = "new player";
        Add();
        break;
      case 5:
        what = "gold only";  // a saved avatar whose shown values are as before
        a.gold += 5;
        store.SaveAvatar(a);
        break;
    }
    tx.Commit();
    Check(ranking, "step " + std::to_string(step) + ": " + what);
  }
  // A change rolled back reaches neither the store nor the ranking.
  auto top = Expected().front();
  {
    server::Transaction tx = store.Begin();
    server::AvatarRecord a = *store.LoadAvatar(Expected().back().accountId);
    // The last player would take first place if this leaked out. The transaction ends with the
    // block without Commit, and the former leader must still be first.
    a.cups = top.cups + 1000;
    store.SaveAvatar(a);
  }
  Check(ranking, "rolled back");
  EXPECT_EQ(ranking.PlaceOf(top.accountId), 1u);
  // An account without a place is answered with 0, which no real place can be.
  EXPECT_EQ(ranking.PlaceOf(999999), 0u);
}

TEST_F(RankingModel, AWeekTurnedShowsNoWeeksChange) {
  Ranking ranking(store);
  server::AvatarRecord a = *store.LoadAvatar(1);
  server::rules::SetCups(a, a.cups + 30, kWeek);
  store.SaveAvatar(a);  // outside a transaction: committed on its own
  Check(ranking, "this week");
  // Check has just asked for this same page under kWeek, so an answer kept for one week must not
  // be served for the next.
  auto page = ranking.Page(Ranking::Answer::Lobby, 1, 1, kWeek + 1);
  L2CAckRankListResult next;
  ASSERT_TRUE(Decode(page, next));
  for (const auto& row : next.sRankList) EXPECT_EQ(row.nTowerWeekNum, 0) << row.uiPlayerId;
}

}  // namespace
}  // namespace orbit::testing
