/*
 * Answers the lobby's requests: shop, equipment, upgrades, head, name, shares, guide and ranking.
 * A handler takes the account from the connection, refuses what it can without writing, changes a
 * loaded copy of the player and saves it in a transaction. Updates go out after the commit and
 * ahead of the answer, so the client already holds the new state when it learns of the success.
 * Nothing of a player is kept between requests: each one loads afresh from the store.
 */
#include "server/services/LobbyService.hpp"

#include <cmath>
#include <optional>

#include "orbit/common/Constants.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/config/ConfigData.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "server/store/Names.hpp"

namespace orbit::server {

using namespace orbit::common;

LobbyService::LobbyService(ServiceContext& context, const PlayerUpdates& updates,
                           ServiceRegistry& registry)
    : context_(context), updates_(updates), ranking_(context.store()) {
  registry.On<&LobbyService::HandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP, *this);
  registry.On<&LobbyService::MoveItem>(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM, *this);
  registry.On<&LobbyService::Strengthen>(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN, *this);
  registry.On<&LobbyService::HandleHead>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, *this);
  registry.On<&LobbyService::SetName>(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, *this);
  registry.On<&LobbyService::QueryShare>(MsgEnum::CLIENT_REQUEST_LOGIN_QUERY_SHARE, *this);
  registry.On<&LobbyService::GuideOver>(MsgEnum::CLIENT_NOTIFY_LOGIN_GUIDE_OVER, *this);
  registry.On<&LobbyService::RankList>(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST, *this);
  registry.On<&LobbyService::AllRankList>(MsgEnum::CLIENT_REQUEST_GAME_ALL_RANKLIST, *this);
  registry.On<&LobbyService::VerifyPayIos>(MsgEnum::CLIENT_REQUEST_LOGIN_VERIFY_PAY_PLATFORM_IOS,
                                           *this);
}

// Only writes the log line. The caller still has to send its own refusal, as each request has a
// different answer type.
void LobbyService::Refused(Connection& c, std::string_view what) {
  context_.log().Print(c.who() + ": " + std::string(what) + " refused: not in the game");
}

// Sells one piece of goods for diamonds. The checks run from the table row to the player's own
// state, and the first that fails decides the answer.
void LobbyService::HandleShop(Connection& c, const C2LRequestHandleShop& m) {
  // The answer repeats the four request fields, so the client can match it to what it asked for.
  auto answer = [&](eShopResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, L2CAckHandleShopResult{.temp1 = m.shopType,
                                                                                .temp2 = m.shopId,
                                                                                .temp3 = m.itemId,
                                                                                .temp4 = m.buyTimes,
                                                                                .result = code});
  };
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "shop");
    return answer(ShopResult_Failed);
  }
  // The request's itemId is the key of the goods row; the item that the player receives is the
  // row's uiItemId. The two must not be mixed up in the lines below.
  const ShopGoodsRow* goods = FindRow<ShopGoodsRow>(TableKey(m.itemId));
  if (goods == nullptr) return answer(ShopResult_NoGoods);
  if (m.shopType != ShopType_Buy || m.shopId != goods->uiShopId) return answer(ShopResult_NoShop);
  // One piece per request: 0 is refused as well as 2.
  if (m.buyTimes != 1) return answer(ShopResult_BuyLimit);
  // The code below charges diamonds whatever the row says, so goods priced in another currency
  // must stop here.
  if (goods->uiMoneyType != rules::kDiamondMoneyType) return answer(ShopResult_Failed);
  try {
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    // Checked ahead of the lock and the price, so an owner hears that they have it, not that they
    // are too poor.
    if (rules::FindItem(p.items, goods->uiItemId) != nullptr) {
      return answer(ShopResult_AlreadyOwned);
    }
    // Only goods of the bought kind get past this switch. Goods tied to a level or tier aren't
    // sold even when the condition is met: with a lock parameter of 10, level 9 is told that the
    // level is too low, and level 10 that the item is already owned.
    switch (goods->uiLockType) {
      case LockType_Level:
        return answer(p.avatar.level < goods->uiLockParam ? ShopResult_LevelTooLow
                                                          : ShopResult_AlreadyOwned);
      case LockType_Tier:
        return answer(rules::TierOf(context_.tables(), p.avatar.cups) < goods->uiLockParam
                          ? ShopResult_TierTooLow
                          : ShopResult_AlreadyOwned);
      case LockType_Bought:
        break;
      default:  // granted goods are never sold
        return answer(ShopResult_Locked);
    }
    // A separate limit from the lock above: goods that are for sale can still ask for a level.
    if (p.avatar.level < goods->uiLevelLimit) return answer(ShopResult_LevelTooLow);
    // Must come before the subtraction, which would otherwise take the balance below 0. A balance
    // equal to the price is enough and leaves 0.
    if (p.avatar.diamond < goods->uiItemPrice) return answer(ShopResult_TooFewDiamonds);
    p.avatar.diamond -= goods->uiItemPrice;
    Transaction tx = context_.store().Begin();  // the refusals above write nothing
    // The new item starts at level 0 in a free bag grid, so buying doesn't put it on.
    ItemRecord item{goods->uiItemId, 1, rules::FreeBagGrid(p.items), 0};
    context_.store().SaveItem(p.avatar.accountId, item);
    context_.store().SaveAvatar(p.avatar);
    // Item, charge and purchase record share one transaction: a player can't pay without getting
    // the item, and no sale goes unrecorded.
    context_.store().RecordPurchase({.accountId = p.avatar.accountId,
                                     .goodsId = goods->uiShopItemId,
                                     .itemId = goods->uiItemId,
                                     .moneyType = goods->uiMoneyType,
                                     .price = goods->uiItemPrice,
                                     .boughtAt = context_.NowSeconds()});
    tx.Commit();
    // Sent after the commit, so a failed purchase shows the client neither the item nor a lower
    // balance.
    updates_.SendItems(c, {item});
    updates_.SendAvatarUpdate(c, UpdateAvatarType_Diamond, p.avatar.diamond);
    answer(ShopResult_Success);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": shop failed: " + e.what());
    answer(ShopResult_Failed);
  }
}

// Puts on the item in the given bag grid. Whatever is worn in that slot swaps places with it, so
// no free bag grid is needed.
void LobbyService::MoveItem(Connection& c, const C2LRequestMoveItem& m) {
  auto answer = [&](eMoveItemResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, L2CAckMoveItemResult{.result = code});
  };
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "equip");
    return answer(MoveItemResult_NotSignedIn);
  }
  try {
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    // Points into p.items, so the changes made through it below are already there when the
    // attributes are worked out at the end.
    ItemRecord* item = rules::ItemAtGrid(p.items, m.grid);
    if (item == nullptr) return answer(MoveItemResult_NoItem);
    // Grids below this limit are the slots in use; an item there is already worn.
    if (item->grid < USED_GRID_LIMIT) return answer(MoveItemResult_AlreadyUsed);
    const EquipRow* row = context_.tables().GetEquipData(item->itemId);
    // -1 stands for an item without an equipment row and falls under the same refusal as a type
    // without a slot. Past that refusal `row` can't be null, which the later use of it relies on.
    int64_t usedGrid = row != nullptr ? rules::UsedGridOf(row->EquipType) : -1;
    if (usedGrid < 0) return answer(MoveItemResult_NotWearable);
    Transaction tx = context_.store().Begin();  // the refusals above write nothing
    std::vector<ItemRecord> changed;
    // Kept before the item moves, because the worn one will need this grid.
    int64_t freed = item->grid;
    if (ItemRecord* worn = rules::ItemAtGrid(p.items, usedGrid)) {
      // The skin in use of that kind takes the bag grid of the one put on; the grid is unique
      // per player, so the worn skin steps aside first.
      worn->grid = -1;
      context_.store().SaveItem(p.avatar.accountId, *worn);
      // Set in memory now but saved only after the new item has left that grid. For slot 1 and bag
      // grid 12 the saves are: worn to -1, new item to 1, worn to 12.
      worn->grid = freed;
      changed.push_back(*worn);
    }
    item->grid = usedGrid;
    context_.store().SaveItem(p.avatar.accountId, *item);
    for (const ItemRecord& r : changed) context_.store().SaveItem(p.avatar.accountId, r);
    // The item put on leads the list sent to the client, followed by the one taken off, if there
    // was one.
    changed.insert(changed.begin(), *item);
    // The avatar also records what is worn, one field for weapons and one for everything else
    // wearable. It is saved in the same transaction, so it can't disagree with the grids.
    bool missile = row->EquipType == static_cast<int32_t>(eItemType::Weapon);
    (missile ? p.avatar.weaponId : p.avatar.clothesId) = item->itemId;
    context_.store().SaveAvatar(p.avatar);
    tx.Commit();
    updates_.SendItems(c, changed);
    updates_.SendAvatarUpdate(c, missile ? UpdateAvatarType_WeaponId : UpdateAvatarType_ClothesId,
                              item->itemId);
    // Worked out from p.items, where both moves have been made, so no reload is needed.
    updates_.SendAttributes(c, p.items);
    answer(MoveItemResult_Success);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": equip failed: " + e.what());
    answer(MoveItemResult_DatabaseError);
  }
}

// Raises an item by one level for gold, or resets it to level 0 for a share of gold back. The
// switch only changes the loaded copy, and all its refusals return before anything is stored.
void LobbyService::Strengthen(Connection& c, const C2LRequestEquipStrengthen& m) {
  auto answer = [&](eStrengthenResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, L2CAckEquipStrengthen{.result = code});
  };
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "strengthen");
    return answer(StrengthenResult_DataError);
  }
  try {
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    ItemRecord* item = rules::ItemAtGrid(p.items, m.index);
    if (item == nullptr) return answer(StrengthenResult_NotExist);
    // The row for the item's present level, fetched before the level changes: it holds both the
    // price of the next step and the amount that a reset is reckoned from.
    const EquipStrengthenRow* row =
        context_.tables().GetSkinStrengthData(item->itemId, item->level);
    if (row == nullptr) return answer(StrengthenResult_DataError);
    const SkinResetConfig& reset = ConfigData::skinReset;
    eStrengthenResult done = StrengthenResult_Success;
    bool diamondsChanged = false;
    switch (m.type) {
      case StrengthenType_Strengthen:
        // A row without a positive upgrade price ends the ladder too, even below the top level.
        // Without that test the step would be free.
        if (item->level >= rules::kMaxItemLevel || row->uiUpgrade <= 0) {
          return answer(StrengthenResult_LevelLimit);
        }
        if (p.avatar.gold < row->uiUpgrade) return answer(StrengthenResult_GoldLess);
        p.avatar.gold -= row->uiUpgrade;
        item->level += 1;
        break;
      case StrengthenType_FreeReset:
      case StrengthenType_PaidReset: {
        // Also keeps a paid reset from taking diamonds for nothing.
        if (item->level == 0) return answer(StrengthenResult_DataError);  // nothing to reset
        bool paid = m.type == StrengthenType_PaidReset;
        if (paid) {
          // Too few diamonds are reported with the same code as too little gold.
          if (p.avatar.diamond < reset.spendMoney) return answer(StrengthenResult_GoldLess);
          p.avatar.diamond -= reset.spendMoney;
          diamondsChanged = true;
        }
        double share = paid ? reset.spendReset : reset.freeReset;
        // Rounded up in the player's favour: if uiReset is 101 and the share 0.5, the 50.5 becomes
        // 51 gold.
        p.avatar.gold += static_cast<int64_t>(std::ceil(row->uiReset * share));
        // Goes all the way down, not one step: an item at level 5 is at 0 afterwards.
        item->level = 0;
        done = StrengthenResult_Reset;
        break;
      }
      default:
        return answer(StrengthenResult_DataError);
    }
    Transaction tx = context_.store().Begin();  // the refusals above write nothing
    context_.store().SaveItem(p.avatar.accountId, *item);
    context_.store().SaveAvatar(p.avatar);
    tx.Commit();
    updates_.SendItems(c, {*item});
    updates_.SendAvatarUpdate(c, UpdateAvatarType_GoldCoin, p.avatar.gold);
    // Only a paid reset touches diamonds, while the gold is sent after each change.
    if (diamondsChanged) updates_.SendAvatarUpdate(c, UpdateAvatarType_Diamond, p.avatar.diamond);
    // The attributes are sent again just when the changed item is one in use.
    if (item->grid < USED_GRID_LIMIT) updates_.SendAttributes(c, p.items);
    answer(done);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": strengthen failed: " + e.what());
    answer(StrengthenResult_DataError);
  }
}

// Sets the head picture after checking it against the table, so an id that no row defines isn't
// stored.
void LobbyService::HandleHead(Connection& c, const C2LReqeustHandleHead& m) {
  auto answer = [&](eHeadResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, L2CAckHeadResult{.uiResult = code});
  };
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "head change");
    return answer(HeadResult_NotSignedIn);
  }
  auto heads = context_.tables().GetPlayerHeadList();
  // Id 0 is accepted without a row. The table's ids are cast to unsigned to compare them with the
  // request's.
  bool known =
      m.uiHeadID == 0 || std::any_of(heads.begin(), heads.end(), [&](const HeadIconRow& r) {
        return static_cast<uint32_t>(r.iconId) == m.uiHeadID;
      });
  if (!known) return answer(HeadResult_UnknownHead);
  try {
    // Begun before the load, so the avatar is read and written back inside the same transaction.
    // Saving writes the whole record, not just the head.
    Transaction tx = context_.store().Begin();
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    p.avatar.headId = m.uiHeadID;
    context_.store().SaveAvatar(p.avatar);
    tx.Commit();
    updates_.SendAvatarUpdate(c, UpdateAvatarType_HeadId, p.avatar.headId);
    answer(HeadResult_Success);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": head change failed: " + e.what());
    answer(HeadResult_ServerError);
  }
}

// Tests the name itself first and the store last, so a malformed name costs no query.
void LobbyService::SetName(Connection& c, const C2LRequestSetName& m) {
  // The requested name is sent back with each result, refusals included; the code alone tells
  // whether it was taken on.
  auto answer = [&](eSetNameResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT,
           L2CAckSetNameResult{.uiResult = code, .szUserName = m.szUserName});
  };
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "set name");
    return answer(SetNameResult_NotSignedIn);
  }
  if (m.szUserName.empty()) return answer(SetNameResult_Empty);
  // Empty when the text isn't acceptable as a name. The limit below counts these characters, not
  // the bytes of the string.
  std::optional<size_t> characters = names::Characters(m.szUserName);
  if (!characters) return answer(SetNameResult_BadCharacters);
  if (*characters > kMaxNameCharacters) return answer(SetNameResult_TooLong);
  if (blocked_.Blocks(m.szUserName)) return answer(SetNameResult_Blocked);
  try {
    // A missing avatar isn't an error here; the checks then simply go on.
    auto own = context_.store().LoadAvatar(static_cast<int64_t>(player));
    // The name it has, set again, changes nothing (a name from before the keys keeps none).
    if (own && own->playerName == m.szUserName) return answer(SetNameResult_Success);
    // The player's own id is passed along so that their present name doesn't count as taken by
    // someone else.
    if (context_.store().PlayerNameTaken(m.szUserName, static_cast<int64_t>(player))) {
      return answer(SetNameResult_Taken);
    }
    Transaction tx = context_.store().Begin();  // the refusals above write nothing
    context_.store().SetPlayerName(static_cast<int64_t>(player), m.szUserName);
    tx.Commit();
    // No avatar update goes out for a name, as the answer carries it.
    answer(SetNameResult_Success);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": set name failed: " + e.what());
    answer(SetNameResult_ServerError);
  }
}

// Reads the share counters and changes nothing: stale ones are shown as zero but stay in the store
// as they are.
void LobbyService::QueryShare(Connection& c, const C2LRequestQueryShare&) {
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "share query");
    return c.Send(MsgEnum::LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT,
                  L2CAckQueryShareResult{.uiResult = ShareResult_NotSignedIn});
  }
  try {
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    // Read once, so that day and week are judged by the same moment even around midnight.
    int64_t now = context_.NowSeconds();
    // Counters of an earlier day or week count as zero.
    int64_t day = p.avatar.shareDayId == rules::DayId(now) ? p.avatar.shareDay : 0;
    int64_t week = p.avatar.shareWeekId == rules::WeekId(now) ? p.avatar.shareWeek : 0;
    // The day and week fields hold one byte, so larger counts are cut to 255; a plain cast would
    // turn 300 into 44.
    c.Send(
        MsgEnum::LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT,
        L2CAckQueryShareResult{.uiRewardShare = 0,
                               .uiCountShare = static_cast<uint32_t>(p.avatar.shareTotal),
                               .uiResult = ShareResult_Success,
                               .uiDayShare = static_cast<uint8_t>(std::min<int64_t>(day, 255)),
                               .uiWeekShare = static_cast<uint8_t>(std::min<int64_t>(week, 255))});
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": share query failed: " + e.what());
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT,
           L2CAckQueryShareResult{.uiResult = ShareResult_ServerError});
  }
}

// A notification without an answer: refusals and failures are only logged, and the client hears
// back through the avatar update alone.
void LobbyService::GuideOver(Connection& c, const C2LNotifyGuideOver&) {
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) {
    Refused(c, "guide over");
    return;
  }
  try {
    PlayerState p = PlayerState::Load(context_.store(), static_cast<int64_t>(player));
    // The client may send this more than once; only the first changes the count from 0 to 1 and
    // causes an update.
    if (p.avatar.guideCount != 0) return;       // already over: nothing changes
    Transaction tx = context_.store().Begin();  // the refusals above write nothing
    p.avatar.guideCount = 1;
    context_.store().SaveAvatar(p.avatar);
    tx.Commit();
    updates_.SendAvatarUpdate(c, UpdateAvatarType_GuideCount, p.avatar.guideCount);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": guide over failed: " + e.what());
  }
}

// Serves both ranking requests. `answer` chooses the message type and `id` the message number, so
// the caller must pass a matching pair.
void LobbyService::SendRanking(Connection& c, MsgEnum id, Ranking::Answer answer, uint32_t rankType,
                               uint32_t start) {
  uint64_t player = PlayersInGame::Account(c);
  if (player == 0) Refused(c, "ranking");
  // A refused request still gets its answer, an empty page with the requested type, so the client
  // isn't left waiting.
  if (player == 0 || rankType != RankType_Cups) {
    // An empty page: another rank type has no ranking here.
    if (answer == Ranking::Answer::Lobby) {
      return c.Send(id, L2CAckRankListResult{.uiRankType = rankType});
    }
    return c.Send(id, G2CAckAllRankList{.uiRankType = rankType});
  }
  // The asker's own place is looked up separately, because it may lie outside the page that starts
  // at `start`.
  uint32_t self = ranking_.PlaceOf(static_cast<int64_t>(player));
  c.SendBody(id, ranking_.Page(answer, start, self, context_.Week()));
}

void LobbyService::RankList(Connection& c, const C2LRequestRankList& m) {
  SendRanking(c, MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, Ranking::Answer::Lobby, m.uiRankType,
              m.uiStart);
}

// The same ranking in the game's message form; the page depends on the request's type and start
// just as in the lobby.
void LobbyService::AllRankList(Connection& c, const C2GReqAllRankList& m) {
  SendRanking(c, MsgEnum::GAME_ACK_CLIENT_ALL_RANKLIST, Ranking::Answer::Game, m.uiRankType,
              m.uiStart);
}

// Gives the same refusal to everyone, in the game or not, and reads nothing from the message.
void LobbyService::VerifyPayIos(Connection& c, const C2LVerifyPayPlatformIos&) {
  // No store is wired to this server, so no receipt can be checked: refused, and the receipt
  // itself is never logged.
  context_.log().Print(c.who() + ": store receipt refused: no store verification");
  c.Send(MsgEnum::LOGIN_ACK_CLIENT_VERIFY_PAY_PLATFORM_IOS_RESULT,
         L2CVerifyPayPlatformIosResoult{.result = PayResult_NotVerified});
}

}  // namespace orbit::server
