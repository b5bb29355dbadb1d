/*
 * Follows the player's items from server message to shop display. The fixture delivers avatar and
 * inventory messages to a real runtime; ItemManager keeps one record per item, SkinManager derives
 * the state of shop goods from those records and the player's level and trophies, and the shop
 * lists in DataUtil are sorted by that state. Answers to buying, equipping, strengthening and head
 * changes are judged by what reaches the journal, the event list and the log. Tests that compare
 * these outputs call Forget first, so that only the step under test is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/SkinManager.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::PlayerFixture;

// Inventory messages carry item ids like these, while the shop lists hold goods ids: item 30010020
// is sold as goods 10020. Tests send the first kind and compare the second.
constexpr uint32_t kBluePlanet = 30010010;  // goods 10010: level 1, uiSort 999
constexpr uint32_t kStar02 = 30010020;      // goods 10020: level 15, uiSort 40
constexpr uint32_t kStar06 = 30010060;      // goods 10060: bought from level 10
constexpr uint32_t kStar09 = 30010090;      // goods 10090: tier 10
constexpr uint32_t kStar11 = 30010110;      // goods 10110: granted
constexpr uint32_t kMissile10 = 30000010;
constexpr uint32_t kUnknownItem = 40100102;  // a currency item: no equipment row

// Throws on an unknown id, so a mistyped case fails in its own test instead of handing on a null
// row.
const ShopGoodsRow& Goods(int32_t goodsId) {
  for (const ShopGoodsRow& row : cfg_shopgoods()) {
    if (row.uiShopItemId == goodsId) return row;
  }
  throw std::runtime_error("no goods row " + std::to_string(goodsId));
}

// Turns row pointers into ids, so that an order can be compared with a plain list and is readable
// when a test fails.
std::vector<uint32_t> Ids(const std::vector<const ShopGoodsRow*>& list) {
  std::vector<uint32_t> ids;
  for (const ShopGoodsRow* row : list) ids.push_back(row->uiShopItemId);
  return ids;
}

struct GridCase {
  uint16_t grid;
  eItemState state;
};

class ItemGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(ItemGrid, EquippedSlotsAreUsed) {
  PlayerFixture f;
  // The third value of an entry is the grid position and the fourth the level. Only the grid
  // varies here.
  f.SendItems({{kStar02, 1, GetParam().grid, 3}});
  const ItemData* item = f.t.runtime.itemManager.GetItem(kStar02);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemStateType, GetParam().state);
}

// 599 and 600 are the two sides of the limit: positions up to 599 count as equipped, and from 600
// on the item is merely owned.
INSTANTIATE_TEST_SUITE_P(Table, ItemGrid,
                         ::testing::Values(GridCase{0, eItemState::Used},
                                           GridCase{599, eItemState::Used},
                                           GridCase{600, eItemState::Have},
                                           GridCase{1000, eItemState::Have}));

// Sends one clothes item, one weapon, an empty entry and an item without an equipment row, then
// checks which lists each one reaches.
TEST(ItemManager, ListsShareRecordsByType) {
  PlayerFixture f;
  ItemManager& items = f.t.runtime.itemManager;
  f.SendItems({{kStar02, 1, 1000, 3},
               {0, 9, 0, 0},
               {kMissile10, 1, 1001, 0},
               {kUnknownItem, 500, 1002, 0}});
  // -1 asks for all items. The count is of records, not pieces: the currency entry with 500 adds
  // one.
  EXPECT_EQ(items.GetItemNum(-1), 3u);  // the empty entry is skipped
  EXPECT_EQ(items.GetItemNum(1), 1u);
  EXPECT_EQ(items.GetItemNum(0), 1u);
  // 1 is clothes and 0 is weapons. A type that has no list gives an empty optional, which differs
  // from a list with 0 items.
  EXPECT_FALSE(items.GetItemNum(6).has_value());
  EXPECT_EQ(items.ClothesItems().front(), items.GetItem(kStar02));  // the same record
  EXPECT_EQ(items.WeaponItems().front(), items.GetItem(kMissile10));
  // Without an equipment row the item has no type. It is still kept in the full list, but in
  // neither of the typed ones.
  EXPECT_EQ(items.GetItem(kUnknownItem)->type, ItemData::kNoType);
  EXPECT_EQ(items.GetItemLv(kStar02), 3u);
  // An item the player does not own has level 0, not an error.
  EXPECT_EQ(items.GetItemLv(kBluePlanet), 0u);
  EXPECT_EQ(ItemManager::GetItemByTable(items.AllItems(), kMissile10), items.GetItem(kMissile10));
  // The search covers only the list it is given, so a weapon is not found among the clothes.
  EXPECT_EQ(ItemManager::GetItemByTable(items.ClothesItems(), kMissile10), nullptr);
}

TEST(ItemManager, AnUpdateRewritesAKnownItemInPlace) {
  PlayerFixture f;
  ItemManager& items = f.t.runtime.itemManager;
  f.SendItems({{kBluePlanet, 1, 0, 0}, {kStar02, 1, 1000, 3}});
  // Held across the update on purpose. The update must write into this record, since the full list
  // and the clothes list both point to it.
  const ItemData* before = items.GetItem(kStar02);
  f.UpdateItems({{kStar02, 1, 5, 4}, {kStar06, 1, 1001, 0}});
  EXPECT_EQ(items.GetItem(kStar02), before);
  EXPECT_EQ(before->itemLv, 4u);
  // The grid went from 1000 to 5, so the state changes from owned to equipped along with the
  // level.
  EXPECT_EQ(before->itemStateType, eItemState::Used);
  EXPECT_EQ(items.AllItems()[1], before);  // keeps its position
  EXPECT_EQ(items.ClothesItems()[1], before);
  // An item that was not known before goes to the end of the list.
  EXPECT_EQ(items.AllItems().back(), items.GetItem(kStar06));
}

// The redraw that follows the re-sort is the shop's: tests/ui/ShopTest.cpp,
// InventoryMessagesRedrawOnlyAVisibleShop.
TEST(ItemManager, EveryInventoryMessageResortsTheShops) {
  // At level 1 goods 10020 are still locked, as they need level 15. Only the equipped item can
  // bring them to the front, so their place shows whether a re-sort took place.
  PlayerFixture f;
  f.SendAvatar(1, 0);
  f.SendItems({{kStar02, 1, 0, 0}});
  EXPECT_EQ(Ids(f.t.runtime.dataUtil.shopData1).front(), 10020u);  // "Used" first

  f.SendItems({});  // an empty full inventory empties it and still re-sorts
  EXPECT_EQ(f.t.runtime.itemManager.GetItemNum(-1), 0u);
  EXPECT_NE(Ids(f.t.runtime.dataUtil.shopData1).front(), 10020u);
  // The inventory is empty at this point, so the update adds the item as new.
  f.UpdateItems({{kStar02, 1, 0, 0}});  // an update re-sorts too
  EXPECT_EQ(Ids(f.t.runtime.dataUtil.shopData1).front(), 10020u);
}

// One row of the state table: the goods asked about, the player's level, trophies and items, and
// the state expected. An empty state stands for goods that have none.
struct StateCase {
  const char* what;
  int32_t goods;
  uint16_t level;
  std::vector<stItemInfo> items;
  std::optional<eItemState> state;
  // Last and with a default, so that cases about levels can leave it out.
  uint32_t cups = 0;
};

class GoodsState : public ::testing::TestWithParam<StateCase> {};

TEST_P(GoodsState, FollowsTheLockType) {
  const StateCase& c = GetParam();
  PlayerFixture f;
  // Level and trophies decide whether a lock is open, and the items decide ownership. Both are
  // sent before the state is asked for.
  f.SendAvatar(c.level, c.cups);
  f.SendItems(c.items);
  EXPECT_EQ(f.t.runtime.skinManager.GetItemState(Goods(c.goods)), c.state) << c.what;
}

// Unlock is the state of goods whose condition is not yet met. Ownership goes before the
// condition: equipped goods 10020 are Used even at level 1. Once the condition is met, level and
// tier goods count as Have without an inventory record, while bought goods become None until the
// player owns them. The pairs 14 and 15, 9 and 10, 154 and 155 test both sides of each limit.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodsState,
    ::testing::Values(
        StateCase{"level 15 goods at 14", 10020, 14, {}, eItemState::Unlock},
        StateCase{"level 15 goods at 15, not owned", 10020, 15, {}, eItemState::Have},
        StateCase{"level goods owned, equipped", 10020, 1, {{kStar02, 1, 2, 0}}, eItemState::Used},
        StateCase{"bought goods below the limit", 10060, 9, {}, eItemState::Unlock},
        StateCase{"bought goods at the limit", 10060, 10, {}, eItemState::None},
        StateCase{"bought goods owned", 10060, 10, {{kStar06, 1, 1000, 0}}, eItemState::Have},
        // goods 10090 unlock at tier 10 (155 trophies), goods 10110 are granted
        StateCase{"tier 10 goods at tier 9", 10090, 1, {}, eItemState::Unlock, 154},
        StateCase{"tier 10 goods at tier 10, not owned", 10090, 1, {}, eItemState::Have, 155},
        StateCase{
            "tier goods owned, equipped", 10090, 1, {{kStar09, 1, 7, 0}}, eItemState::Used, 0},
        StateCase{"granted goods owned", 10110, 1, {{kStar11, 1, 1000, 0}}, eItemState::Have}));

// Checks the first places against known goods, then the sorting rule over both complete shop
// lists.
TEST(SkinManager, ShopOrderIsUsedThenHaveThenTheRestBySort) {
  PlayerFixture f;
  f.SendAvatar(2, 0);  // unlocks goods 10050 (uiSort 10) by level
  f.SendItems({{kBluePlanet, 1, 0, 0}, {kStar02, 1, 1000, 0}});
  std::vector<uint32_t> order = Ids(f.t.runtime.dataUtil.shopData1);
  // Needed before begin() + 3 below, which must not pass the end.
  ASSERT_GE(order.size(), 3u);
  // 10010 comes first because it is equipped, though its sort key is 999. The two Have goods
  // follow by sort key: 10050 with 10, open at level 2, before 10020 with 40, which is owned.
  EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.begin() + 3),
            (std::vector<uint32_t>{10010, 10050, 10020}));

  // Within every group the sort key rises; the groups come in order.
  auto group = [&](const ShopGoodsRow* row) {
    // Locked goods, goods still to be bought and goods without a state all fall into the last
    // group.
    auto s = f.t.runtime.skinManager.GetItemState(*row);
    return s == eItemState::Used ? 0 : s == eItemState::Have ? 1 : 2;
  };
  for (const auto* list : {&f.t.runtime.dataUtil.shopData1, &f.t.runtime.dataUtil.shopData2}) {
    // Comparing neighbours is enough to prove the order of the whole list. Starting at 1 lets a
    // list with no row or a single one pass.
    for (size_t i = 1; i < list->size(); ++i) {
      const ShopGoodsRow* a = (*list)[i - 1];
      const ShopGoodsRow* b = (*list)[i];
      ASSERT_LE(group(a), group(b));
      // Sort keys are compared only inside one group. Where a new group starts, the key may drop,
      // as from 999 to 10 in the example above.
      if (group(a) == group(b)) {
        EXPECT_LE(a->uiSort, b->uiSort);
      }
    }
  }
}

TEST(SkinManager, GrantedGoodsMissingFromTheInventoryNotify) {
  PlayerFixture f;
  const ShopGoodsRow* granted = nullptr;
  for (const ShopGoodsRow& row : cfg_shopgoods()) {
    // Keeps the last granted row, as any of them serves the test.
    if (row.uiLockType == LockType_Granted) granted = &row;
  }
  if (granted == nullptr) GTEST_SKIP() << "no granted goods in the table";
  // Clears what the start of the runtime may have left, because the journal is compared as a
  // whole.
  f.Forget();
  // Granted goods cannot be bought or unlocked, so without an inventory record they have no state.
  // Merely asking for it shows the player a notice.
  EXPECT_FALSE(f.t.runtime.skinManager.GetItemState(*granted).has_value());
  EXPECT_EQ(f.t.host.journal.Lines(),
            std::vector<std::string>{f.FloatNotice(f.Text("SkinManager_ItemNone"))});
  // With the item in the inventory the same row has a normal state. Grid 1000 makes it owned but
  // not equipped.
  f.SendItems({{static_cast<uint32_t>(granted->uiItemId), 1, 1000, 0}});
  EXPECT_EQ(f.t.runtime.skinManager.GetItemState(*granted), eItemState::Have);
}

// These lookups are static and read only the table, so no player is set up.
TEST(SkinManager, UnlockLookupsByLevelAndTier) {
  const ShopGoodsRow* byLevel = SkinManager::GetUnlockItemByLv(15);
  ASSERT_NE(byLevel, nullptr);
  EXPECT_EQ(byLevel->uiShopItemId, 10020);
  // 0 is neither a level nor a tier that unlocks goods, and gives null.
  EXPECT_EQ(SkinManager::GetUnlockItemByLv(0), nullptr);
  EXPECT_EQ(SkinManager::GetUnlockItemByRank(0), nullptr);
  for (uint32_t tier = 1; tier <= 46; ++tier) {
    // A tier may unlock nothing, so null is accepted here. A row that is found must be locked by
    // tier and by exactly this one.
    if (const ShopGoodsRow* row = SkinManager::GetUnlockItemByRank(tier)) {
      EXPECT_EQ(row->uiLockType, LockType_Tier);
      EXPECT_EQ(row->uiLockParam, static_cast<int32_t>(tier));
    }
  }
}

// One server answer and what it must cause: the notice shown and the exact list of events, which
// is empty for a refusal.
struct AnswerCase {
  const char* what;
  MsgEnum id;
  uint32_t result;
  const char* noticeKey;  // nullptr: the server result text of the code
  std::vector<std::string> events;
};

class SkinAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SkinAnswer, ShowsItsNoticeAndFiresOnSuccess) {
  const AnswerCase& c = GetParam();
  PlayerFixture f;
  f.Forget();
  // Each message has a body of its own shape and its own width for the result, so the code is put
  // into the matching struct.
  switch (c.id) {
    case MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT:
      f.t.Deliver(c.id, L2CAckHandleShopResult{1, 1, 10020, 1, static_cast<uint8_t>(c.result)});
      break;
    case MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT:
      f.t.Deliver(c.id, L2CAckMoveItemResult{0, 0, static_cast<uint16_t>(c.result)});
      break;
    // Everything else is sent as a strengthen answer. A new message id in the table needs its own
    // case above, or it would go out with the wrong body.
    default:
      f.t.Deliver(c.id, L2CAckEquipStrengthen{static_cast<uint8_t>(c.result)});
      break;
  }
  // A case without a notice key takes its text from the server result table. Its code must have a
  // text there, because the result is dereferenced without a check.
  std::string text = c.noticeKey != nullptr
                         ? f.Text(c.noticeKey)
                         : std::string(*f.t.runtime.serverError.Get(c.id, c.result));
  // Compares the complete journal, so a second notice would fail as well.
  EXPECT_EQ(f.t.host.journal.Lines(), std::vector<std::string>{f.FloatNotice(text)}) << c.what;
  EXPECT_EQ(f.events, c.events) << c.what;
}

// A purchase fires the same event as equipping. Equipping has two success codes, and a reset
// counts as a success of strengthening. Strengthening takes its notice from the server result
// table even when it succeeds.
INSTANTIATE_TEST_SUITE_P(Table, SkinAnswer,
                         ::testing::Values(AnswerCase{"bought",
                                                      MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT,
                                                      ShopResult_Success,
                                                      "SkinManager_BuyItemSucceed",
                                                      {"SkinManager_EqpSucceed:true"}},
                                           AnswerCase{"buy refused",
                                                      MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT,
                                                      ShopResult_Failed,
                                                      nullptr,
                                                      {}},
                                           AnswerCase{"equipped",
                                                      MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
                                                      MoveItemResult_Success,
                                                      "SkinManager_EqpSucceed",
                                                      {"SkinManager_EqpSucceed:true"}},
                                           AnswerCase{"equipped, 1050",
                                                      MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
                                                      MoveItemResult_Done,
                                                      "SkinManager_EqpSucceed",
                                                      {"SkinManager_EqpSucceed:true"}},
                                           AnswerCase{"equip refused",
                                                      MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
                                                      MoveItemResult_TryLater,
                                                      nullptr,
                                                      {}},
                                           AnswerCase{"strengthened",
                                                      MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
                                                      StrengthenResult_Success,
                                                      nullptr,
                                                      {"EquipStrengthen_Success"}},
                                           AnswerCase{"reset",
                                                      MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
                                                      StrengthenResult_Reset,
                                                      nullptr,
                                                      {"EquipStrengthen_Success"}},
                                           AnswerCase{"level limit",
                                                      MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
                                                      StrengthenResult_LevelLimit,
                                                      nullptr,
                                                      {}}));

TEST(SkinManager, ACodeWithoutTextShowsNothingAndIsLogged) {
  constexpr uint8_t kPastTheTexts = ShopResult_Failed + 1;  // 13: the first code without a text
  PlayerFixture f;
  f.Forget();
  f.t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT,
              L2CAckHandleShopResult{0, 0, 0, 0, kPastTheTexts});
  EXPECT_TRUE(f.t.host.journal.Lines().empty());
  EXPECT_TRUE(f.events.empty());
  // The log line gives the message by its number on the wire together with the result, so a
  // missing text can be traced to its code.
  EXPECT_EQ(f.t.host.log.Lines(),
            std::vector<std::string>{
                "No result text for msg " +
                std::to_string(ToWire(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT)) + " result " +
                std::to_string(kPastTheTexts)});
}

TEST(SkinManager, AFailedAnswerChangesNoState) {
  PlayerFixture f;
  f.SendAvatar(2, 0);
  f.SendItems({{kStar02, 1, 1000, 0}});
  // Taken before the answer, so that the refused move can be shown to leave the order as it was.
  std::vector<uint32_t> order = Ids(f.t.runtime.dataUtil.shopData1);
  f.t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
              L2CAckMoveItemResult{0, 0, MoveItemResult_NoItem});
  // The item was sent with grid 1000, so it is owned but not equipped, and a refused move must
  // leave it so.
  EXPECT_EQ(f.t.runtime.itemManager.GetItem(kStar02)->itemStateType, eItemState::Have);
  EXPECT_EQ(Ids(f.t.runtime.dataUtil.shopData1), order);
}

// A request waits for one answer only. The first answer uses it up, and later ones find nobody
// waiting.
TEST(HeadIconManager, AHeadChangeIsAOneShotRequest) {
  PlayerFixture f;
  f.Forget();
  f.t.runtime.headIconManager.SendChangeHeadMsg(30060020);
  // Stops here unless exactly one message was sent, because the next lines index the first.
  ASSERT_EQ(f.t.host.transport.Sent().size(), 1u);
  EXPECT_EQ(f.t.host.transport.Sent()[0].id, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD));
  // Compares the encoded bytes, so the icon id must arrive in the body just as it was passed in.
  EXPECT_EQ(f.t.host.transport.Sent()[0].body,
            testing::EncodeToBytes(C2LReqeustHandleHead{30060020}));

  f.t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, L2CAckHeadResult{HeadResult_Success});
  f.t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT,
              L2CAckHeadResult{HeadResult_Success});  // nobody waits now
  // Two success answers were delivered but a single notice is expected, which shows that the
  // second was ignored.
  EXPECT_EQ(f.t.host.journal.Lines(),
            std::vector<std::string>{f.FloatNotice(f.Text("PlayerHeadChangeMgr_ChangeSucceed"))});

  f.Forget();
  // A new request, so that the refusal below meets a waiting one. Otherwise the empty journal
  // would prove nothing.
  f.t.runtime.headIconManager.SendChangeHeadMsg(30060030);
  f.t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, L2CAckHeadResult{HeadResult_NotSignedIn});
  // This refusal shows the player no notice, although the request was waiting for it.
  EXPECT_TRUE(f.t.host.journal.Lines().empty());
}

}  // namespace
}  // namespace orbit
