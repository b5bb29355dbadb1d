/*
 * Checks how the player model reacts to server messages: the values it holds, the goods it lists
 * as unlocked, and what it tells the host and the scripts. A typical test sends a full avatar for
 * a starting state, clears the records, delivers one message, then compares getters, journal, log
 * and events with exact lists. Unlock expectations are computed from the goods table by a helper
 * or written out as goods ids. The model keeps its state between messages, so the order of the
 * sends inside a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayerFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::PlayerFixture;

// Every field of the model as one line, to tell "nothing changed".
std::string Snapshot(const PlayerManager& p) {
  // The values are widened to one type because they share an initializer list. The signed week
  // cups need the cast: -4 prints as 18446744073709551612, still distinct from other values. The
  // comma keeps 1,23 apart from 12,3. The unlock list enters by its size only, so a swap of one
  // row for another would not show.
  std::string s;
  for (uint64_t v : {p.GetAccountID(),
                     p.GetPlayerID(),
                     uint64_t{p.GetLv()},
                     uint64_t{p.GetPreLv()},
                     uint64_t{p.GetExp()},
                     uint64_t{p.GetPreExp()},
                     uint64_t{p.GetTodayExp()},
                     uint64_t{p.GetTodayMaxExp()},
                     uint64_t{p.GetCupNum()},
                     uint64_t{p.GetsegMent()},
                     uint64_t{p.GetPreSegMent()},
                     static_cast<uint64_t>(p.GetWeekCupNum()),
                     uint64_t{p.GetSkinID()},
                     uint64_t{p.GetWeaponID()},
                     uint64_t{p.GetHeadID()},
                     uint64_t{p.GetGold()},
                     uint64_t{p.GetDiamond()},
                     p.GetRoomID(),
                     p.GetRoomTime(),
                     uint64_t{p.GetGuideCount()},
                     uint64_t{p.GetUnLockItem().size()}}) {
    s += std::to_string(v) + ",";
  }
  return s + std::string(p.GetName());
}

// The goods a rise from `from` to `to` unlocks, highest first, read straight from the table.
std::vector<const ShopGoodsRow*> UnlocksBetween(eLockType lockType, int32_t from, int32_t to) {
  // Only the first table row for each value is taken, hence the break. From 5 to 7 looks at 7 and
  // then 6; the starting value itself is left out, and a fall or an equal value gives an empty
  // list. The result holds row addresses, so comparing it with the manager's list asks for the
  // very same table rows, in the same order.
  std::vector<const ShopGoodsRow*> rows;
  for (int32_t v = to; v > from; --v) {
    for (const ShopGoodsRow& row : cfg_shopgoods()) {
      if (row.uiLockType == lockType && row.uiLockParam == v) {
        rows.push_back(&row);
        break;
      }
    }
  }
  return rows;
}

// Throws instead of returning null, so callers can take the address of the result, and a goods id
// gone from the table fails the test with its number.
const ShopGoodsRow& Goods(int32_t goodsId) {
  const ShopGoodsRow* row = FindRow<ShopGoodsRow>(goodsId);
  if (row == nullptr) throw std::runtime_error("no goods row " + std::to_string(goodsId));
  return *row;
}

// The starting model is empty, so this avatar is a first assignment: the previous level and tier
// equal the new ones (7 and 6), and nothing is unlocked although goods may lie below them. Most
// fields get a different number, so that two swapped assignments would show.
TEST(PlayerManager, FirstAvatarDataFillsTheModelAndTellsTheHost) {
  PlayerFixture f;
  L2CSendAvatarInfo msg;
  stAvatarInfo& a = msg.AvatarInfo;
  a.uiPlayerId = PlayerFixture::kMe;
  a.uiPlayerLevel = 7;
  a.uiCupNum = 80;
  a.uiExp = 11;
  a.uiExpDay = 12;
  a.uiExpDayMax = 13;
  a.nCupWeekNum = -4;
  a.uiClothesId = 30010020;
  a.uiWeaponId = 30000010;
  a.uiHeadId = 30060020;
  a.uiGoldCoin = 900;
  a.uiDiamond = 55;
  a.uiRoomId = 18446744073709551615ull;
  a.uiRoomIPPort = 77;
  a.uiGuideCount = 3;
  f.t.Deliver(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, msg);

  const PlayerManager& p = f.t.runtime.playerManager;
  EXPECT_EQ(p.GetAccountID(), PlayerFixture::kMe);
  EXPECT_EQ(p.GetPlayerID(), PlayerFixture::kMe);
  EXPECT_EQ(p.GetName(), "12345678901234567890");  // an empty nickname shows the id
  EXPECT_EQ(p.GetLv(), 7u);
  EXPECT_EQ(p.GetPreLv(), 7u);
  EXPECT_EQ(p.GetCupNum(), 80u);
  EXPECT_EQ(p.GetsegMent(), 6u);
  EXPECT_EQ(p.GetPreSegMent(), 6u);
  EXPECT_TRUE(p.GetUnLockItem().empty());
  EXPECT_EQ(p.GetExp(), 11u);
  EXPECT_EQ(p.GetTodayExp(), 12u);
  EXPECT_EQ(p.GetTodayMaxExp(), 13u);
  EXPECT_EQ(p.GetWeekCupNum(), -4);
  EXPECT_EQ(p.GetSkinID(), 30010020u);
  EXPECT_EQ(p.GetWeaponID(), 30000010u);
  EXPECT_EQ(p.GetHeadID(), 30060020u);
  EXPECT_EQ(p.GetGold(), 900u);
  EXPECT_EQ(p.GetDiamond(), 55u);
  EXPECT_EQ(p.GetRoomID(), 18446744073709551615ull);
  EXPECT_EQ(p.GetRoomTime(), 77u);
  EXPECT_EQ(p.GetGuideCount(), 3u);
  // The avatar message set none of these five, so they are expected to add up to zero.
  EXPECT_EQ(p.GetSpeed() + p.GetHp() + p.GetIndex() + p.GetLabel() + p.GetMaxExp(), 0u);

  EXPECT_EQ(f.t.host.log.Lines(),
            (std::vector<std::string>{"info.uiGuideCount = \t3", "LPlayerModel:setGuide = \t3"}));
  // The order is part of the check: the guide id reaches the host before InitPlayerData, and the
  // loaded event comes last.
  EXPECT_EQ(f.t.host.journal.Lines(),
            (std::vector<std::string>{"PlayerModel.Player.GuideID = 3",
                                      "PlayerModel.Player.InitPlayerData()",
                                      "EventDispatcher.Emit(MainPlayer_DataLoaded, none)"}));
  EXPECT_EQ(f.events, std::vector<std::string>{"Player_Data_Refresh"});  // no diamond event
}

// Counterpart of the empty nickname above: a name that is sent wins over the id.
TEST(PlayerManager, ANicknameIsKept) {
  PlayerFixture f;
  f.SendAvatar(1, 0, "Nova");
  EXPECT_EQ(f.t.runtime.playerManager.GetName(), "Nova");
}

// One row of the update table. Members left out at the end of a row are empty vectors, which means
// that no host call, script event or log line is expected, not that they go unchecked. The reader
// returns a signed 64-bit number so that 32-bit unsigned values and negative week cups both fit.
struct UpdateCase {
  const char* what;
  uint16_t type;
  uint32_t value;
  std::function<int64_t(const PlayerManager&)> read;
  int64_t expected;
  std::vector<std::string> journal;
  std::vector<std::string> events;
  std::vector<std::string> log;
};

class AvatarUpdate : public ::testing::TestWithParam<UpdateCase> {};

// Each row runs twice, once as the login server's update and once as the game server's, and both
// must have the same effect. A new fixture per run keeps the first from hiding a failure of the
// second, since a value already held would read as correct.
TEST_P(AvatarUpdate, ChangesOneValue) {
  const UpdateCase& c = GetParam();
  for (bool fromGame : {false, true}) {
    PlayerFixture f;
    f.SendAvatar(3, 20);
    // Without this, the host calls and the refresh event of the setup avatar would be in the lists
    // compared below.
    f.Forget();
    fromGame ? f.GameUpdate(c.type, c.value) : f.Update(c.type, c.value);
    EXPECT_EQ(c.read(f.t.runtime.playerManager), c.expected) << c.what;
    EXPECT_EQ(f.t.host.journal.Lines(), c.journal) << c.what;
    EXPECT_EQ(f.events, c.events) << c.what;
    EXPECT_EQ(f.t.host.log.Lines(), c.log) << c.what;
  }
}

// The level row rises from the setup's 3 to 4 and expects one host call. The cups row reads the
// tier, not the cup count: 75 cups give tier 6. The week cups travel as an unsigned number and are
// read back as signed 32-bit: 0xFFFFFFFD is 4294967293, and less 4294967296 that is -3. The guide
// row expects only a log line, because this update does not pass the new id to the host.
INSTANTIATE_TEST_SUITE_P(
    Table, AvatarUpdate,
    ::testing::Values(
        UpdateCase{"level",
                   UpdateAvatarType_Level,
                   4,
                   [](auto& p) { return p.GetLv(); },
                   4,
                   {"PlayerModel.Player.UpLvChange()"}},
        UpdateCase{"exp", UpdateAvatarType_Exp, 40, [](auto& p) { return p.GetExp(); }, 40},
        UpdateCase{"day max", UpdateAvatarType_ExpDayMax, 500,
                   [](auto& p) { return p.GetTodayMaxExp(); }, 500},
        UpdateCase{"day", UpdateAvatarType_ExpDay, 60, [](auto& p) { return p.GetTodayExp(); }, 60},
        UpdateCase{"gold", UpdateAvatarType_GoldCoin, 7, [](auto& p) { return p.GetGold(); }, 7},
        UpdateCase{"diamond",
                   UpdateAvatarType_Diamond,
                   321,
                   [](auto& p) { return p.GetDiamond(); },
                   321,
                   {},
                   {"EVENT_DIAMOND_CHANGED:321"}},
        UpdateCase{"cups", UpdateAvatarType_CupNum, 75, [](auto& p) { return p.GetsegMent(); }, 6},
        UpdateCase{"week cups, a loss", UpdateAvatarType_CupWeekNum, 0xFFFFFFFDu,
                   [](auto& p) { return p.GetWeekCupNum(); }, -3},
        UpdateCase{"head",
                   UpdateAvatarType_HeadId,
                   30060030,
                   [](auto& p) { return p.GetHeadID(); },
                   30060030,
                   {"PlayerModel.Player.UpHeadIDChange()"}},
        UpdateCase{"clothes", UpdateAvatarType_ClothesId, 30010050,
                   [](auto& p) { return p.GetSkinID(); }, 30010050},
        UpdateCase{"weapon", UpdateAvatarType_WeaponId, 30000010,
                   [](auto& p) { return p.GetWeaponID(); }, 30000010},
        UpdateCase{"guide, host not told",
                   UpdateAvatarType_GuideCount,
                   9,
                   [](auto& p) { return p.GetGuideCount(); },
                   9,
                   {},
                   {},
                   {"info.uiValue = \t9"}}));

TEST(PlayerManager, UnhandledUpdateTypesChangeNothing) {
  for (uint16_t type : std::initializer_list<uint16_t>{
           UpdateAvatarType_PlayerSex, UpdateAvatarType_GameDiamond, UpdateAvatarType_RoomId,
           UpdateAvatarType_CellOwner, uint16_t{999}}) {
    PlayerFixture f;
    f.SendAvatar(3, 20);
    // Taken before the records are cleared, which is harmless: Forget empties the host's records
    // and the events but leaves the model alone.
    std::string before = Snapshot(f.t.runtime.playerManager);
    f.Forget();
    f.Update(type, 13);
    EXPECT_EQ(Snapshot(f.t.runtime.playerManager), before) << type;
    EXPECT_TRUE(f.t.host.journal.Lines().empty()) << type;
    EXPECT_TRUE(f.events.empty()) << type;
  }
}

// Two updates are needed: after the first, the previous value would still be the avatar's own
// experience. After 40 and then 95, the previous one must be 40.
TEST(PlayerManager, AnExperienceUpdateKeepsThePreviousValue) {
  PlayerFixture f;
  f.SendAvatar(3, 20);
  f.Update(UpdateAvatarType_Exp, 40);
  f.Update(UpdateAvatarType_Exp, 95);
  EXPECT_EQ(f.t.runtime.playerManager.GetPreExp(), 40u);
  EXPECT_EQ(f.t.runtime.playerManager.GetExp(), 95u);
}

// Walks one model through a rise, a repeat, a longer rise and a fall. The previous level is
// rewritten by every update, the repeat included, where it becomes 7 and leaves no levels to walk.
TEST(PlayerManager, ALevelRiseAppendsTheUnlockedGoodsHighestFirst) {
  PlayerFixture f;
  const PlayerManager& p = f.t.runtime.playerManager;
  f.SendAvatar(5, 0);
  f.Update(UpdateAvatarType_Level, 7);
  EXPECT_EQ(p.GetPreLv(), 5u);
  EXPECT_EQ(p.GetUnLockItem(), UnlocksBetween(LockType_Level, 5, 7));

  f.Update(UpdateAvatarType_Level, 7);  // the same level again
  EXPECT_EQ(p.GetPreLv(), 7u);
  EXPECT_EQ(p.GetUnLockItem(), UnlocksBetween(LockType_Level, 5, 7));

  // Emptied so that the next comparison covers only the rise from 7 to 15, without rows from the
  // first rise in front.
  f.t.runtime.playerManager.ClearUnLockItem();
  f.Update(UpdateAvatarType_Level, 15);  // passes the goods of level 15, 11, ...
  const auto& unlocked = p.GetUnLockItem();
  ASSERT_EQ(unlocked, UnlocksBetween(LockType_Level, 7, 15));
  // With fewer than two rows the ordering loop below would have nothing to compare and pass
  // without proof.
  ASSERT_GE(unlocked.size(), 2u);
  EXPECT_EQ(unlocked.front()->uiShopItemId, 10020);
  for (size_t i = 1; i < unlocked.size(); ++i) {
    EXPECT_GT(unlocked[i - 1]->uiLockParam, unlocked[i]->uiLockParam);
  }
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), &Goods(20160)), unlocked.end());

  f.t.runtime.playerManager.ClearUnLockItem();
  f.Update(UpdateAvatarType_Level, 12);  // a fall unlocks nothing
  EXPECT_EQ(p.GetPreLv(), 15u);
  EXPECT_TRUE(p.GetUnLockItem().empty());
}

// The level is held exactly as sent, while the unlocked rows must match those of a rise to 255.
// The helper is given 255 because its bounds are signed 32-bit, where the largest wire value does
// not fit.
TEST(PlayerManager, ARiseToTheLargestWireLevelUnlocksLikeARiseToTheTop) {
  PlayerFixture f;
  const PlayerManager& p = f.t.runtime.playerManager;
  f.SendAvatar(5, 0);
  f.Update(UpdateAvatarType_Level, UINT32_MAX);  // must not walk four billion levels
  EXPECT_EQ(p.GetLv(), UINT32_MAX);
  EXPECT_EQ(p.GetUnLockItem(), UnlocksBetween(LockType_Level, 5, 255));
  EXPECT_FALSE(p.GetUnLockItem().empty());
}

// Unlocks follow the tier worked out from the cups, not the cups themselves: 70 cups are tier 5
// and 80 are tier 6, so the first update walks a single tier.
TEST(PlayerManager, ATierRiseAppendsTheTierGoodsAndAFallNothing) {
  PlayerFixture f;
  const PlayerManager& p = f.t.runtime.playerManager;
  f.SendAvatar(3, 70);
  EXPECT_EQ(p.GetsegMent(), 5u);
  f.Update(UpdateAvatarType_CupNum, 80);
  EXPECT_EQ(p.GetPreSegMent(), 5u);
  EXPECT_EQ(p.GetsegMent(), 6u);
  EXPECT_EQ(p.GetUnLockItem(), UnlocksBetween(LockType_Tier, 5, 6));
  size_t held = p.GetUnLockItem().size();

  f.Update(UpdateAvatarType_CupNum, 70);
  EXPECT_EQ(p.GetPreSegMent(), 6u);
  EXPECT_EQ(p.GetsegMent(), 5u);
  EXPECT_EQ(p.GetUnLockItem().size(), held);

  // The list was not emptied since the rise to tier 6. A row from that rise would stand ahead of
  // the higher tiers now appended, so the ordered comparison below also relies on tier 6 having no
  // goods of its own.
  f.Update(UpdateAvatarType_CupNum, 4000);  // past the cap: the last tier
  EXPECT_EQ(p.GetsegMent(), 46u);
  // The rise walks from the fallen tier 5: tiers 46 down to 6.
  EXPECT_EQ(p.GetUnLockItem(), UnlocksBetween(LockType_Tier, 5, 46));
}

// After a fall, a rise walks from the fallen level (tier) again: goods passed before are
// announced again when the unlock display has emptied the list, and a row still waiting in
// the list is not appended a second time.
TEST(PlayerManager, ARiseAfterAFallWalksFromTheFallenValue) {
  constexpr uint16_t kShown = 0xFFFF;  // the unlock display empties the list
  // Either an avatar update, or kShown, for which the value is ignored.
  struct Step {
    uint16_t type;
    uint32_t value;
  };
  // Level and cups form the first avatar, which unlocks nothing itself; the steps then run in
  // order on that one model.
  struct Case {
    const char* what;
    uint16_t level;
    uint32_t cups;
    std::vector<Step> steps;
    std::vector<int32_t> goods;  // the unlock list's goods ids, in order
  };
  constexpr uint16_t kLv = UpdateAvatarType_Level;
  constexpr uint16_t kCups = UpdateAvatarType_CupNum;
  // In the third case the rise from 5 to 16 leaves 10020, 10140, 20160, 10120 and 20060 waiting.
  // After the fall to 12, the rise to 20 walks 20 down to 13, skips 10020 and 10140, which are
  // still listed, and appends 10130 and 20040 at the end. So the list is highest first within one
  // rise, but not across rises. In the last case the second rise, from tier 9 to 46, finds nothing
  // that is not already waiting, and the three rows stay as they were.
  const Case cases[] = {
      {"a fall to 12 and a rise to 16 walk 16 down to 13",
       5,
       0,
       {{kLv, 16}, {kShown, 0}, {kLv, 12}, {kLv, 16}},
       {10020, 10140}},
      {"a rise past the old top after a fall walks from the fallen level",
       5,
       0,
       {{kLv, 10}, {kShown, 0}, {kLv, 3}, {kLv, 12}},
       {20160, 10120, 20060}},
      {"rows still waiting are not appended again",
       5,
       0,
       {{kLv, 16}, {kLv, 12}, {kLv, 20}},
       {10020, 10140, 20160, 10120, 20060, 10130, 20040}},
      {"a level of 0 makes the next one a first assignment", 5, 0, {{kLv, 0}, {kLv, 16}}, {}},
      {"a fall to tier 9 and a rise to tier 16 walk 16 down to 10",
       3,
       70,
       {{kCups, 300}, {kShown, 0}, {kCups, 135}, {kCups, 300}},
       {10150, 10090}},
      {"a tier rise past the old top after a fall walks from the fallen tier",
       3,
       70,
       {{kCups, 160}, {kShown, 0}, {kCups, 70}, {kCups, 300}},
       {10150, 10090, 20050}},
      {"tier rows still waiting are not appended again",
       3,
       70,
       {{kCups, 300}, {kCups, 135}, {kCups, 4000}},
       {10150, 10090, 20050}},
  };
  for (const Case& c : cases) {
    PlayerFixture f;
    f.SendAvatar(c.level, c.cups);
    for (Step step : c.steps) {
      // Checked first because kShown is a marker of this test and must not be sent to the model as
      // an update type.
      if (step.type == kShown) {
        f.t.runtime.playerManager.ClearUnLockItem();
      } else {
        f.Update(step.type, step.value);
      }
    }
    // Ids are compared rather than row addresses, so a failure prints numbers that can be looked
    // up in the table.
    std::vector<int32_t> goods;
    for (const ShopGoodsRow* row : f.t.runtime.playerManager.GetUnLockItem()) {
      goods.push_back(row->uiShopItemId);
    }
    EXPECT_EQ(goods, c.goods) << c.what;
  }
}

// A server that sends level 1, 32, 1, 32... must not grow the list: a row already waiting is
// not appended again, so the list holds each unlock row at most once. Once the unlock display
// has emptied it, the next rises announce the same goods once more.
TEST(PlayerManager, TheUnlockListStaysBoundedThroughFallsAndRises) {
  PlayerFixture f;
  const PlayerManager& p = f.t.runtime.playerManager;
  f.SendAvatar(1, 10);
  std::vector<const ShopGoodsRow*> once = UnlocksBetween(LockType_Level, 1, 32);
  std::vector<const ShopGoodsRow*> tiers = UnlocksBetween(LockType_Tier, 1, 46);
  // An empty tier list would leave the cup updates below without any effect to check.
  ASSERT_FALSE(tiers.empty());
  // Level rows come first because in each round the level rises before the cups do. Later rises
  // find their rows waiting and add nothing, so this order stays.
  once.insert(once.end(), tiers.begin(), tiers.end());
  // Each pass ends at level 1 with 10 cups, the state it began from, so the second round repeats
  // the first exactly. It can match only if clearing the list also lets the same goods be
  // announced again.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 50; ++i) {
      f.Update(UpdateAvatarType_Level, 32);
      f.Update(UpdateAvatarType_Level, 1);
      f.Update(UpdateAvatarType_CupNum, 1550);
      f.Update(UpdateAvatarType_CupNum, 10);
    }
    EXPECT_EQ(p.GetUnLockItem(), once) << "round " << round;
    f.t.runtime.playerManager.ClearUnLockItem();
  }
}

// Only the first avatar is a first assignment. A second full avatar counts as a change from the
// held level, so going from 14 to 15 unlocks the goods of 15.
TEST(PlayerManager, ALaterFullAvatarUnlocksFromTheHeldValues) {
  PlayerFixture f;
  f.SendAvatar(14, 0);
  f.SendAvatar(15, 0);
  EXPECT_EQ(f.t.runtime.playerManager.GetPreLv(), 14u);
  EXPECT_EQ(f.t.runtime.playerManager.GetUnLockItem(), UnlocksBetween(LockType_Level, 14, 15));
}

struct LeaveCase {
  int32_t change;
  const char* shown;
};

class LeaveMatch : public ::testing::TestWithParam<LeaveCase> {};

// The message only produces a text on the host's overlay. Cups and tier stay as they were, which
// the snapshot confirms; the change is not added to the held cup count.
TEST_P(LeaveMatch, ShowsTheSignedChangeOnTheOverlay) {
  PlayerFixture f;
  f.SendAvatar(3, 20);
  std::string before = Snapshot(f.t.runtime.playerManager);
  f.Forget();
  f.t.Deliver(MsgEnum::GAME_ACK_CLIENT_ELIMINATE, G2CAckClientEliminate{GetParam().change});
  std::string text =
      FormatText(f.Text("GameControl_CupChangeNumText"), {std::string_view(GetParam().shown)});
  EXPECT_EQ(f.t.host.journal.Lines(),
            std::vector<std::string>{"UHUDTextMgr.NewText(" + text + ", 20, #FFFFFF)"});
  // The expected line is built with the same text table and formatter as the real one, so both
  // could lose the number and still agree. This looks for the signed number itself.
  EXPECT_NE(text.find(GetParam().shown), std::string::npos);
  EXPECT_EQ(Snapshot(f.t.runtime.playerManager), before);
}

// One row per sign: a gain gets a plus, a loss keeps its minus, and zero has neither.
INSTANTIATE_TEST_SUITE_P(Table, LeaveMatch,
                         ::testing::Values(LeaveCase{5, "+5"}, LeaveCase{-3, "-3"},
                                           LeaveCase{0, "0"}));

// The words "suicide" and "eliminated" in afterRemove are placeholders, which the test replaces
// with the full notice, since the texts are only available once a fixture exists. An empty killer
// means the player eliminated himself. The stored flag tells whether the manager is expected to
// hold this message as its die data afterwards.
struct DieCase {
  const char* what;
  bool me;
  int32_t livedNum;
  std::string killer;
  bool stored;
  std::vector<std::string> afterRemove;  // journal lines after removeLiveFriend
};

// Stands in for the screen manager: records the opening in the host journal, so its order
// against the host calls shows.
class Elimination : public ::testing::TestWithParam<DieCase> {};

TEST_P(Elimination, TellsTheHostAndOpensOrNotifies) {
  const DieCase& c = GetParam();
  PlayerFixture f;
  f.SendAvatar(3, 20);
  f.Forget();
  // Set before the delivery, because the manager asks for this number while it handles the
  // message.
  f.t.host.entityManager.livedNum = c.livedNum;
  G2CAckClientDieInfo msg{95, c.me ? PlayerFixture::kMe : 42u, "Vega", c.killer, "rank", 33, -7,
                          -1};
  f.t.Deliver(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, msg);

  // Expected first in every case, the player's own elimination included.
  std::vector<std::string> expected{"EntityManager.removeLiveFriend(" + std::to_string(msg.selfId) +
                                    ")"};
  for (const auto& line : c.afterRemove) {
    if (line == "suicide") {
      expected.push_back(f.FloatNotice(FormatText(f.Text("SceneMgr_Suicide"), {"Vega"})));
    } else if (line == "eliminated") {
      expected.push_back(f.FloatNotice(
          FormatText(f.Text("SceneMgr_BeEliminated"), {"Vega", std::string_view(c.killer)})));
    } else {
      expected.push_back(line);
    }
  }
  // The elimination screen, once opened, draws its rank icon: not what this test is about.
  std::vector<std::string> calls;
  for (const std::string& line : f.t.host.journal.Lines()) {
    if (!line.starts_with("UGuiManager.SetScriptSpriteAsync")) calls.push_back(line);
  }
  EXPECT_EQ(calls, expected) << c.what;
  // Another player's elimination must not be kept as the die data, so there the comparison has to
  // come out false.
  EXPECT_EQ(f.t.runtime.playerManager.GetDieData() == msg, c.stored) << c.what;
}

// The first two rows differ only in the number of living teammates: with 2 the screen opens, with
// 0 the host is asked but nothing opens. For another player the number is 2 as well, yet neither
// the question nor the screen may appear, only a notice.
INSTANTIATE_TEST_SUITE_P(
    Table, Elimination,
    ::testing::Values(
        DieCase{"me, teammates live",
                true,
                2,
                "Rigel",
                true,
                {"EntityManager.GetLivedNum()", "UGuiManager.Open(Battle/UI_SelfAssiMilate)"}},
        DieCase{"me, no teammate left", true, 0, "Rigel", true, {"EntityManager.GetLivedNum()"}},
        DieCase{"another, by himself", false, 2, "", false, {"suicide"}},
        DieCase{"another, by someone", false, 2, "Rigel", false, {"eliminated"}}));

// The list of attribute ids is there from the start, but a value is absent, not zero, until a
// message has come. Afterwards ids 1, 5 and 14 read force, speed and recover, while 0 and 15 lie
// outside the range and stay absent. The second message comes from the game server and must
// replace the value the login server set.
TEST(PlayerManager, AttributesAreAbsentUntilTheFirstMessage) {
  PlayerFixture f;
  PlayerManager& p = f.t.runtime.playerManager;
  EXPECT_EQ(std::vector<uint32_t>(p.GetSkinAttrs().begin(), p.GetSkinAttrs().end()),
            (std::vector<uint32_t>{1, 2, 3, 5}));
  EXPECT_FALSE(p.GetSkinAttrValue(5).has_value());

  stAttribute attr{};
  attr.uiHP = 100;
  attr.uiForce = 1;
  attr.uiSpeed = 55;
  attr.uiRecover = 14;
  f.t.Deliver(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, L2CSendClientAttrInfo{attr});
  EXPECT_EQ(p.GetSkinAttrValue(5), 55u);
  EXPECT_EQ(p.GetAttr_Speed(), 55u);
  EXPECT_EQ(p.GetSkinAttrValue(1), 1u);
  EXPECT_EQ(p.GetSkinAttrValue(14), 14u);
  EXPECT_FALSE(p.GetSkinAttrValue(0).has_value());
  EXPECT_FALSE(p.GetSkinAttrValue(15).has_value());

  attr.uiSpeed = 66;
  f.t.Deliver(MsgEnum::GAME_SEND_CLIENT_ATTR_INFO, G2CSendClientAttrInfo{attr});
  EXPECT_EQ(p.GetSkinAttrValue(5), 66u);
}

// Fires the keys with no payload, so each handler has to notice the absence and log it. The avatar
// handler still runs its closing steps, but without a GuideID line, as there is no guide count to
// pass on, and the level stays 0.
TEST(PlayerManager, AFiringWithoutARecordIsReported) {
  PlayerFixture f;
  auto& d = f.t.runtime.dispatcher;
  d.Fire(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO);
  d.Fire(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO);
  d.Fire(MsgEnum::GAME_SEND_CLIENT_ATTR_INFO);
  EXPECT_EQ(f.t.host.log.Lines(),
            (std::vector<std::string>{"AvatarInfo Data error", "AvatarChangeInfo Data error",
                                      "AttrInfo Data error"}));
  // The avatar's host call and events still follow.
  EXPECT_EQ(f.t.host.journal.Lines(),
            (std::vector<std::string>{"PlayerModel.Player.InitPlayerData()",
                                      "EventDispatcher.Emit(MainPlayer_DataLoaded, none)"}));
  EXPECT_EQ(f.events, std::vector<std::string>{"Player_Data_Refresh"});
  EXPECT_EQ(f.t.runtime.playerManager.GetLv(), 0u);
}

TEST(PlayerManager, DiamondAndGuideOperations) {
  PlayerFixture f;
  f.SendAvatar(3, 20);
  f.Update(UpdateAvatarType_Diamond, 8);
  f.Update(UpdateAvatarType_GuideCount, 6);
  // Drops the diamond event that the update itself fired, so the one found below can only come
  // from UpdateDiamond. The guide id reaches the host only through the explicit call, as its
  // update does not send it.
  f.Forget();
  f.t.runtime.playerManager.UpdateDiamond();
  f.t.runtime.playerManager.setGuideIDDataToCS();
  EXPECT_EQ(f.events, std::vector<std::string>{"EVENT_DIAMOND_CHANGED:8"});
  EXPECT_EQ(f.t.host.journal.Lines(), std::vector<std::string>{"PlayerModel.Player.GuideID = 6"});
}

// A count of exactly one rules out a double subscription, and also means that nothing else in the
// runtime may listen to these keys. The key list is kept by hand, so a message newly handled by
// the manager has to be added here to be covered.
TEST(PlayerManager, SubscribesOnceAndUnsubscribesAll) {
  PlayerFixture f;
  auto& d = f.t.runtime.dispatcher;
  const MsgEnum keys[] = {MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO,
                          MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO,
                          MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO,
                          MsgEnum::GAME_ACK_CLIENT_ELIMINATE,
                          MsgEnum::GAME_ACK_CLIENT_DIE_INFO,
                          MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO,
                          MsgEnum::GAME_SEND_CLIENT_ATTR_INFO};
  for (MsgEnum key : keys) EXPECT_EQ(d.CountOn(key), 1u) << ToWire(key);
  f.t.runtime.playerManager.UnRegistMessage();
  for (MsgEnum key : keys) EXPECT_EQ(d.CountOn(key), 0u) << ToWire(key);
}

}  // namespace
}  // namespace orbit
