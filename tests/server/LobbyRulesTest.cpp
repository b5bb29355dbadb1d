// The lobby's rules as the server enforces them, read off the wire: answer codes, what each
// change sends before its answer, and the ranking's week.

#include <gtest/gtest.h>

#include "EmbeddedServer.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/tables/TableRows.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

class LobbyRules : public ::testing::Test {
 protected:
  // A player in the game at `level` with `diamonds`.
  uint64_t Player(RawClient& c, const std::string& name, int64_t level, int64_t diamonds) {
    uint64_t id = GuestEnter(c, name, GuestSecret(name));
    server::PlayerGrant grant;
    grant.level = level;
    grant.diamond = diamonds;
    EXPECT_TRUE(s.server->Grant(name, grant));
    // The grant's updates reach a player in the game; a heartbeat's answer marks their end.
    c.Send(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, NullStruct{});
    EXPECT_TRUE(c.Expect<NullStruct>(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT));
    return id;
  }
  uint8_t Buy(RawClient& c, uint8_t shop, int16_t goods, int16_t times = 1,
              std::vector<uint16_t>* seen = nullptr) {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
           C2LRequestHandleShop{
               .shopType = ShopType_Buy, .shopId = shop, .itemId = goods, .buyTimes = times});
    return c.Expect<L2CAckHandleShopResult>(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, seen)
        .value()
        .result;
  }

  EmbeddedServer s;
};

TEST_F(LobbyRules, ShopCodesFollowTheGoodsLockTypes) {
  RawClient c(s.game());
  Player(c, "buyer", 9, 150);
  struct Case {
    const char* what;
    uint8_t shop;
    int16_t goods;
    int16_t times;
    eShopResult code;
  } cases[] = {
      {"no such goods", 1, 12345, 1, ShopResult_NoGoods},
      {"goods of the other shop", 1, 20030, 1, ShopResult_NoShop},
      {"more than once", 2, 20030, 2, ShopResult_BuyLimit},
      {"lock type 10 above the level (level 15)", 1, 10020, 1, ShopResult_LevelTooLow},
      {"lock type 10 reached: granted at enter", 1, 10050, 1, ShopResult_AlreadyOwned},
      {"lock type 11 above the tier (tier 10)", 1, 10090, 1, ShopResult_TierTooLow},
      {"lock type 100 above uiLevelLimit (level 10)", 1, 10060, 1, ShopResult_LevelTooLow},
      {"lock type 0: granted at account creation", 1, 10110, 1, ShopResult_AlreadyOwned},
      {"bought: 100 of 150 diamonds", 2, 20030, 1, ShopResult_Success},
      {"nothing bought twice", 2, 20030, 1, ShopResult_AlreadyOwned},
  };
  for (const Case& k : cases) EXPECT_EQ(Buy(c, k.shop, k.goods, k.times), k.code) << k.what;

  // Too few diamonds: the level is reached, 50 diamonds are left of 400.
  server::PlayerGrant grant;
  grant.level = 20;
  s.server->Grant("buyer", grant);
  std::vector<uint16_t> seen;
  EXPECT_EQ(Buy(c, 1, 10100, 1, &seen), ShopResult_TooFewDiamonds);
  EXPECT_EQ(seen.back(), 1032);
}

// Every acknowledged purchase is one row of the ledger, in the purchase's transaction; refusals
// leave none.
TEST_F(LobbyRules, EveryPurchaseIsInTheLedgerOnce) {
  RawClient c(s.game());
  uint64_t id = Player(c, "ledger", 9, 250);
  EXPECT_EQ(Buy(c, 2, 20030), ShopResult_Success);       // 100 diamonds
  EXPECT_EQ(Buy(c, 2, 20030), ShopResult_AlreadyOwned);  // refused: nothing recorded
  EXPECT_EQ(Buy(c, 1, 10060), ShopResult_LevelTooLow);
  std::vector<server::PurchaseRecord> ledger;
  s.server->Run(
      [&](server::Store& store) { ledger = store.PurchasesOf(static_cast<int64_t>(id)); });
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_EQ(ledger[0].goodsId, 20030);
  EXPECT_EQ(ledger[0].itemId, 30000030);
  EXPECT_EQ(ledger[0].moneyType, 40100102);
  EXPECT_EQ(ledger[0].price, 100);
  EXPECT_EQ(ledger[0].boughtAt, EmbeddedServer::kStartMs / 1000);
}

// The players' rows are cached, the store the truth: a change another connection commits to the
// file (an operator's --grant beside the server) is what the next request reads, and the
// ranking shows it.
TEST_F(LobbyRules, AChangeFromOutsideTheServerIsWhatTheNextRequestReads) {
  RawClient c(s.game());
  uint64_t id = Player(c, "outside", 1, 200);
  auto strengthen = [&] {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
           C2LRequestEquipStrengthen{.type = StrengthenType_Strengthen, .index = 0});
    return c.Expect<L2CAckEquipStrengthen>(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN)->result;
  };
  EXPECT_EQ(strengthen(), StrengthenResult_Success);  // read into the cache
  {
    server::Store other(s.dir.Path("orbit.db"));  // another connection to the same file
    server::AvatarRecord a = *other.LoadAvatar(static_cast<int64_t>(id));
    a.gold = 0;
    a.cups = 777;
    other.SaveAvatar(a);
  }
  EXPECT_EQ(strengthen(), StrengthenResult_GoldLess);
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
         C2LRequestRankList{.uiStart = 1, .uiRankType = RankType_Cups});
  auto page = c.Expect<L2CAckRankListResult>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->uiSelfRank, 1u);
  ASSERT_FALSE(page->sRankList.empty());
  EXPECT_EQ(page->sRankList[0].uiParam, 777u);
}

// The goods of lock type 0 no shop sells are every player's from the account's creation, so
// the client's "not held yet" notice is left for a player who really lacks one.
TEST_F(LobbyRules, ANewPlayerHoldsTheGrantedGoods) {
  RawClient c(s.game());
  uint64_t id = GuestEnter(c, "newcomer", GuestSecret("newcomer"));
  ASSERT_NE(id, 0u);
  std::vector<server::ItemRecord> items;
  s.server->Run([&](server::Store& store) { items = store.LoadItems(static_cast<int64_t>(id)); });
  for (const ShopGoodsRow& goods : cfg_shopgoods()) {
    if (goods.uiLockType != LockType_Granted) continue;
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const server::ItemRecord& r) {
      return r.itemId == goods.uiItemId;
    })) << goods.uiShopItemId;
  }
}

TEST_F(LobbyRules, UpdatesGoOutBeforeTheirAnswer) {
  RawClient c(s.game());
  // The granted 30010110 sits at grid 1000, and level 5 put 30010050 (level 2) at 1001.
  Player(c, "order", 5, 300);
  std::vector<uint16_t> seen;
  ASSERT_EQ(Buy(c, 2, 20030, 1, &seen), ShopResult_Success);
  EXPECT_EQ(seen, (std::vector<uint16_t>{1025, 1016, 1032}));

  // Equip the bought missile: items, the weapon id and the attributes, then the answer.
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM, C2LRequestMoveItem{.grid = 1002});
  seen.clear();
  std::vector<RawFrame> frames;
  for (;;) {
    auto f = c.Read();
    ASSERT_TRUE(f);
    frames.push_back(*f);
    seen.push_back(f->id);
    if (f->id == 1030) break;
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{1025, 1016, 1029, 1030}));
  L2CNotifyUpdateItem items;
  ASSERT_TRUE(Decode(std::span<const uint8_t>(frames[0].body), items));
  ASSERT_EQ(items.sItemInfoVec.size(), 2u);
  EXPECT_EQ(items.sItemInfoVec[0].m_uiItemId, 30000030u);
  EXPECT_EQ(items.sItemInfoVec[0].m_nGrid, 0);  // in use
  EXPECT_EQ(items.sItemInfoVec[1].m_uiItemId, 30000001u);
  EXPECT_EQ(items.sItemInfoVec[1].m_nGrid, 1002);  // took the bag grid the other one left
  L2CUpdateAvatarInfo weapon;
  ASSERT_TRUE(Decode(std::span<const uint8_t>(frames[1].body), weapon));
  EXPECT_EQ(weapon.uiType, UpdateAvatarType_WeaponId);
  EXPECT_EQ(weapon.uiValue, 30000030u);
  L2CSendClientAttrInfo attrs;
  ASSERT_TRUE(Decode(std::span<const uint8_t>(frames[2].body), attrs));
  EXPECT_EQ(attrs.attr.uiForce, 46u);  // 30000030's attack replaces 30000001's 35

  // A grid in use (below 600) is refused; so is a grid that holds nothing.
  for (auto [grid, code] :
       {std::pair{0u, MoveItemResult_AlreadyUsed}, std::pair{599u, MoveItemResult_NoItem},
        std::pair{600u, MoveItemResult_NoItem}}) {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM, C2LRequestMoveItem{.grid = grid});
    EXPECT_EQ(c.Expect<L2CAckMoveItemResult>(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT)->result,
              code)
        << grid;
  }
}

TEST_F(LobbyRules, StrengthenAndResetCodes) {
  RawClient c(s.game());
  Player(c, "smith", 1, 250);
  auto strengthen = [&](uint8_t type, uint16_t grid) {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
           C2LRequestEquipStrengthen{.type = type, .index = grid});
    return c.Expect<L2CAckEquipStrengthen>(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN)->result;
  };
  EXPECT_EQ(strengthen(StrengthenType_Strengthen, 777), StrengthenResult_NotExist);
  // A reset at level 0 resets nothing.
  EXPECT_EQ(strengthen(StrengthenType_FreeReset, 1), StrengthenResult_DataError);
  EXPECT_EQ(strengthen(9, 1), StrengthenResult_DataError);  // no such request type
  EXPECT_EQ(strengthen(StrengthenType_Strengthen, 1), StrengthenResult_Success);
  // Paid: 200 of 250 diamonds.
  EXPECT_EQ(strengthen(StrengthenType_PaidReset, 1), StrengthenResult_Reset);
  EXPECT_EQ(strengthen(StrengthenType_Strengthen, 1), StrengthenResult_Success);
  // 50 diamonds left.
  EXPECT_EQ(strengthen(StrengthenType_PaidReset, 1), StrengthenResult_GoldLess);
  server::PlayerGrant poor;
  poor.gold = 0;
  s.server->Grant("smith", poor);
  // Level 1 costs 1 gold.
  EXPECT_EQ(strengthen(StrengthenType_Strengthen, 1), StrengthenResult_GoldLess);
}

TEST_F(LobbyRules, SetNameHeadAndGuide) {
  RawClient c(s.game());
  Player(c, "namer", 1, 0);
  RawClient other(s.game());
  Player(other, "other", 1, 0);
  auto setName = [](RawClient& cl, std::string name) {
    cl.Send(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, C2LRequestSetName{.szUserName = name});
    return cl.Expect<L2CAckSetNameResult>(MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT)->uiResult;
  };
  EXPECT_EQ(setName(c, ""), SetNameResult_Empty);
  // 16 characters, 48 bytes.
  EXPECT_EQ(setName(c, "一二三四五六七八九十一二三四五六"), SetNameResult_Success);
  EXPECT_EQ(setName(c, "一二三四五六七八九十一二三四五六七"), SetNameResult_TooLong);
  EXPECT_EQ(setName(c, "tab\there"), SetNameResult_BadCharacters);
  EXPECT_EQ(setName(c, std::string("\xC3\x28", 2)), SetNameResult_BadCharacters);
  EXPECT_EQ(setName(c, "Star"), SetNameResult_Success);
  EXPECT_EQ(setName(other, "Star"), SetNameResult_Taken);
  std::string blocked(cfg_blockingWords().front().word);
  EXPECT_EQ(setName(other, blocked), SetNameResult_Blocked);
  // Only the whole word is blocked.
  EXPECT_EQ(setName(other, blocked + "x"), SetNameResult_Success);

  std::vector<uint16_t> seen;
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, C2LReqeustHandleHead{.uiHeadID = 30060020});
  EXPECT_EQ(c.Expect<L2CAckHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, &seen)->uiResult,
            HeadResult_Success);
  EXPECT_EQ(seen, (std::vector<uint16_t>{1016, 1028}));
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, C2LReqeustHandleHead{.uiHeadID = 30010010});
  EXPECT_EQ(c.Expect<L2CAckHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT)->uiResult,
            HeadResult_UnknownHead);

  c.Send(MsgEnum::CLIENT_NOTIFY_LOGIN_GUIDE_OVER, C2LNotifyGuideOver{});
  auto guide = c.Expect<L2CUpdateAvatarInfo>(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO);
  EXPECT_EQ(guide->uiType, UpdateAvatarType_GuideCount);
  EXPECT_EQ(guide->uiValue, 1u);
}

TEST_F(LobbyRules, RankingPlacesAndTheWeeksChange) {
  RawClient a(s.game());
  uint64_t first = Player(a, "rank-a", 1, 0);
  RawClient b(s.game());
  uint64_t second = Player(b, "rank-b", 1, 0);
  auto cups = [&](const std::string& name, int64_t n) {
    server::PlayerGrant g;
    g.cups = n;
    s.server->Grant(name, g);
  };
  auto ranking = [&](RawClient& c) {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
           C2LRequestRankList{.uiStart = 1, .uiRankType = RankType_Cups});
    return c.Expect<L2CAckRankListResult>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT).value();
  };
  cups("rank-a", 100);
  cups("rank-b", 120);
  L2CAckRankListResult r = ranking(a);
  ASSERT_EQ(r.sRankList.size(), 2u);
  EXPECT_EQ(r.sRankList[0].uiPlayerId, second);
  EXPECT_EQ(r.sRankList[0].uiParam, 120u);
  EXPECT_EQ(r.sRankList[0].nTowerWeekNum, 120);
  EXPECT_EQ(r.sRankList[0].uiRank, 1);
  EXPECT_EQ(r.sRankList[1].uiPlayerId, first);
  EXPECT_EQ(r.sRankList[1].uiRank, 2);
  EXPECT_EQ(r.uiSelfRank, 2u);

  // Sunday 23:59:59 is still the same week; Monday 00:00 UTC starts a new one at change 0.
  s.clock.Advance((4 * 86400 + 11 * 3600 + 59 * 60 + 59) * int64_t{1000});
  EXPECT_EQ(ranking(a).sRankList[1].nTowerWeekNum, 100);
  s.clock.Advance(1000);
  EXPECT_EQ(ranking(a).sRankList[1].nTowerWeekNum, 0);
  cups("rank-a", 90);
  r = ranking(b);
  EXPECT_EQ(r.sRankList[1].nTowerWeekNum, -10);
  EXPECT_EQ(r.uiSelfRank, 1u);

  // The other ranking message carries the same page in its own field order.
  b.Send(MsgEnum::CLIENT_REQUEST_GAME_ALL_RANKLIST,
         C2GReqAllRankList{.uiStart = 2, .uiRankType = RankType_Cups});
  auto all = b.Expect<G2CAckAllRankList>(MsgEnum::GAME_ACK_CLIENT_ALL_RANKLIST).value();
  ASSERT_EQ(all.sRankList.size(), 1u);
  EXPECT_EQ(all.sRankList[0].uiPlayerId, first);
  EXPECT_EQ(all.sRankList[0].uiRank, 2);
}

}  // namespace
}  // namespace orbit::testing
