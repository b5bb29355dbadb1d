// The whole client against the orbit-server program: a runtime with its managers on the TCP
// transport, the server a child process on ephemeral loopback ports with a temporary store,
// stopped and started again between the phases.

#include <gtest/gtest.h>

#include "ServerTestSupport.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

constexpr uint32_t kMissile = 30000030;  // goods 20030: lock type 100 from level 5, 100 diamonds
constexpr uint32_t kPlanet = 30010010;   // the starting planet skin, in use at grid 1

// Counts a script event of the runtime.
struct EventCount {
  EventCount(Runtime& rt, const char* name)
      : counting(rt.dispatcher.On(name, Delegate::Of(&count))) {}
  int n = 0;
  struct Counter {
    int* n;
    void operator()() const { ++*n; }
  } count{&n};
  Subscription counting;
};

class LobbyEndToEnd : public ::testing::Test {
 protected:
  // Logs in as the guest and enters; waits for the full player data.
  void LoginAndEnter(TcpClientRuntime& c) {
    std::optional<L2CGuestLoginResult> login;
    auto onLogin = [&](const L2CGuestLoginResult& r) { login = r; };
    c.runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, Delegate::Of(&onLogin));
    c.runtime.net.Send(
        MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
        C2LGuestLogin{.szName = "guest-e2e", .szPassword = kSecret, .uiServerId = 1});
    ASSERT_TRUE(c.PollUntil([&] { return login.has_value(); }));
    ASSERT_EQ(login->uiResult, LoginResult_Success);
    EXPECT_EQ(login->szPassword, "");  // never echoed

    std::optional<uint16_t> entered;
    auto onEnter = [&](const L2CAckEnterResult& r) { entered = r.uiResult; };
    c.runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, Delegate::Of(&onEnter));
    c.runtime.net.Send(
        MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
        C2LRequestEnter{
            .uiAccountId = login->uiAccountId, .uiTime = login->uiTime, .szSign = login->szSign});
    ASSERT_TRUE(c.PollUntil([&] { return entered.has_value(); }));
    ASSERT_EQ(*entered, EnterResult_Success);
    account = login->uiAccountId;
  }

  // Sends a request and polls until its answer has been dispatched.
  template <class Answer, class Request>
  Answer Ask(TcpClientRuntime& c, MsgEnum id, const Request& request, MsgEnum answerId) {
    std::optional<Answer> answer;
    auto on = [&](const Answer& a) { answer = a; };
    c.runtime.dispatcher.Once(answerId, Delegate::Of(&on));
    c.runtime.net.Send(id, request);
    EXPECT_TRUE(c.PollUntil([&] { return answer.has_value(); })) << "no answer to " << ToWire(id);
    return answer.value_or(Answer{});
  }

  static constexpr const char* kSecret = "host-kept guest secret 0123456789";
  TempDir dir;
  std::string db = dir.Path("store/orbit.db");
  uint64_t account = 0;
};

TEST_F(LobbyEndToEnd, PlayerStateLivesThroughRestartsOfTheServer) {
  {  // First start: a new guest gets its avatar, inventory and attributes; strengthen, reset.
    ServerProcess server(db);
    ASSERT_NE(server.gamePort, 0);
    TcpClientRuntime c(server.gamePort, server.imPort);
    EventCount refresh(c.runtime, "Player_Data_Refresh");
    EventCount strengthened(c.runtime, "EquipStrengthen_Success");
    LoginAndEnter(c);
    const PlayerManager& pm = c.runtime.playerManager;
    ASSERT_TRUE(c.PollUntil([&] { return c.runtime.itemManager.GetItem(kPlanet) != nullptr; }));
    EXPECT_EQ(refresh.n, 1);
    EXPECT_EQ(pm.GetPlayerID(), account);
    EXPECT_EQ(pm.GetLv(), 1u);
    EXPECT_EQ(pm.GetGold(), 500u);
    EXPECT_EQ(pm.GetDiamond(), 200u);
    EXPECT_EQ(pm.GetSkinID(), kPlanet);
    EXPECT_EQ(pm.GetWeaponID(), 30000001u);
    EXPECT_EQ(c.runtime.itemManager.GetItem(kPlanet)->itemStateType, common::eItemState::Used);
    // Planet 30010010: defence 100 base, morale 30 extra; the default missile: attack 35.
    EXPECT_EQ(pm.GetSkinAttrValue(1), 35u);
    EXPECT_EQ(pm.GetSkinAttrValue(2), 100u);
    EXPECT_EQ(pm.GetSkinAttrValue(3), 30u);

    auto s = Ask<L2CAckEquipStrengthen>(
        c, MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
        C2LRequestEquipStrengthen{.type = StrengthenType_Strengthen, .index = 1},
        MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN);
    EXPECT_EQ(s.result, StrengthenResult_Success);
    // The item and gold updates came before the answer: the managers hold them already.
    EXPECT_EQ(c.runtime.itemManager.GetItemLv(kPlanet), 1u);
    EXPECT_EQ(pm.GetGold(), 499u);  // level 0 of curve 1 costs 1
    EXPECT_EQ(strengthened.n, 1);
    for (int i = 0; i < 4; ++i) {
      Ask<L2CAckEquipStrengthen>(
          c, MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
          C2LRequestEquipStrengthen{.type = StrengthenType_Strengthen, .index = 1},
          MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN);
    }
    EXPECT_EQ(c.runtime.itemManager.GetItemLv(kPlanet), 5u);
    EXPECT_EQ(pm.GetGold(), 495u);
    // Free reset at level 5: 60% of uiReset 5, rounded up, comes back.
    auto r = Ask<L2CAckEquipStrengthen>(
        c, MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
        C2LRequestEquipStrengthen{.type = StrengthenType_FreeReset, .index = 1},
        MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN);
    EXPECT_EQ(r.result, StrengthenResult_Reset);
    EXPECT_EQ(c.runtime.itemManager.GetItemLv(kPlanet), 0u);
    EXPECT_EQ(pm.GetGold(), 498u);
    // Strengthen again and keep the level for the restart.
    Ask<L2CAckEquipStrengthen>(
        c, MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
        C2LRequestEquipStrengthen{.type = StrengthenType_Strengthen, .index = 1},
        MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN);
    EXPECT_EQ(server.Stop(), 0);
  }

  // An operator raises the guest to level 10 while the server is down.
  ASSERT_EQ(RunServerCommand({"--db", db, "--grant", "guest-e2e", "level=10"}), 0);

  {  // Second start: buy, equip, a refusal for too few diamonds.
    ServerProcess server(db);
    TcpClientRuntime c(server.gamePort, server.imPort);
    EventCount equipped(c.runtime, "SkinManager_EqpSucceed");
    int diamondEvents = 0;
    auto onDiamond = [&] { ++diamondEvents; };
    Subscription countingDiamonds =
        c.runtime.dispatcher.On("EVENT_DIAMOND_CHANGED", Delegate::Of(&onDiamond));
    LoginAndEnter(c);
    const PlayerManager& pm = c.runtime.playerManager;
    ASSERT_TRUE(c.PollUntil([&] { return c.runtime.itemManager.GetItem(kPlanet) != nullptr; }));
    EXPECT_EQ(pm.GetLv(), 10u);
    EXPECT_EQ(pm.GetGold(), 497u);
    EXPECT_EQ(c.runtime.itemManager.GetItemLv(kPlanet), 1u);
    // Goods of lock type 10 up to level 10 were put into the inventory: 30010050 (level 2).
    EXPECT_NE(c.runtime.itemManager.GetItem(30010050), nullptr);

    auto bought = Ask<L2CAckHandleShopResult>(
        c, MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
        C2LRequestHandleShop{.shopType = ShopType_Buy, .shopId = 2, .itemId = 20030, .buyTimes = 1},
        MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT);
    EXPECT_EQ(bought.result, ShopResult_Success);
    EXPECT_EQ(pm.GetDiamond(), 100u);
    EXPECT_EQ(diamondEvents, 1);
    EXPECT_EQ(equipped.n, 1);
    const ItemData* missile = c.runtime.itemManager.GetItem(kMissile);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->itemStateType, common::eItemState::Have);
    EXPECT_GE(missile->itemGrid, 1000);

    auto moved = Ask<L2CAckMoveItemResult>(c, MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM,
                                           C2LRequestMoveItem{.grid = missile->itemGrid},
                                           MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT);
    EXPECT_EQ(moved.result, MoveItemResult_Success);
    EXPECT_EQ(pm.GetWeaponID(), kMissile);
    EXPECT_EQ(c.runtime.itemManager.GetItem(kMissile)->itemStateType, common::eItemState::Used);
    EXPECT_EQ(c.runtime.itemManager.GetItem(30000001)->itemStateType, common::eItemState::Have);
    EXPECT_EQ(equipped.n, 2);

    // 10060 costs 600 diamonds: refused, and the client shows the shop's text for code 3.
    auto refused = Ask<L2CAckHandleShopResult>(
        c, MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
        C2LRequestHandleShop{.shopType = ShopType_Buy, .shopId = 1, .itemId = 10060, .buyTimes = 1},
        MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT);
    EXPECT_EQ(refused.result, ShopResult_TooFewDiamonds);
    EXPECT_EQ(pm.GetDiamond(), 100u);
    EXPECT_EQ(c.runtime.itemManager.GetItem(30010060), nullptr);
    std::string notice(c.runtime.texts.GetText("ServerErrMgr_ShopResult3"));
    EXPECT_TRUE(c.host.journal.Contains("FloatTextMgr.NewText(" + notice + ", 20, #FFFFFF)"))
        << c.host.journal.Lines().back();
    EXPECT_EQ(server.Stop(), 0);
  }

  {  // Third start: every change is still there.
    ServerProcess server(db);
    TcpClientRuntime c(server.gamePort, server.imPort);
    LoginAndEnter(c);
    const PlayerManager& pm = c.runtime.playerManager;
    ASSERT_TRUE(c.PollUntil([&] { return c.runtime.itemManager.GetItem(kMissile) != nullptr; }));
    EXPECT_EQ(pm.GetLv(), 10u);
    EXPECT_EQ(pm.GetDiamond(), 100u);
    EXPECT_EQ(pm.GetGold(), 497u);
    EXPECT_EQ(pm.GetWeaponID(), kMissile);
    EXPECT_EQ(c.runtime.itemManager.GetItem(kMissile)->itemStateType, common::eItemState::Used);
    EXPECT_EQ(c.runtime.itemManager.GetItemLv(kPlanet), 1u);
  }
}

}  // namespace
}  // namespace orbit::testing
