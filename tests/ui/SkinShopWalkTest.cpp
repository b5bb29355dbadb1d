// One walk through the skin screens as a player makes it, with the server's answers fed in as
// the login server sends them: buy a skin in the shop, equip it, strengthen it, reset it for
// free and for diamonds; and the two refusals on the way.
#include <gtest/gtest.h>

#include "SkinScreensFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/ui/shop/UIShopItem.hpp"

namespace orbit {
namespace {

using common::UpdateAvatarType_Diamond;
using common::UpdateAvatarType_GoldCoin;

constexpr std::string_view kShop = "Menu/UI_Skin";
constexpr std::string_view kInfo = "Menu/UI_SkinAttr";
constexpr std::string_view kReset = "Menu/UI_SkinReset";
constexpr uint32_t kStar02 = 30010020;
constexpr uint32_t kStar06 = 30010060;  // goods 10060: 600 diamonds from level 10, curve 3

struct SkinShopWalk : testing::SkinScreens {
  UIShopItem* Row(int32_t goodsId) {
    for (UIShopItem* row : ShownRows<UIShopItem>(rt.gUIShop.list)) {
      if (row->goods->uiShopItemId == goodsId) return row;
    }
    return nullptr;
  }
  int Place(int32_t goodsId) {
    auto rows = ShownRows<UIShopItem>(rt.gUIShop.list);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->goods->uiShopItemId == goodsId) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(SkinShopWalk, BuyEquipStrengthenAndResetASkin) {
  SendAvatar({.level = 20, .gold = 0, .diamond = 700});
  SendItems({{kStar02, 1, 0, 0}});
  rt.ui.Open(kShop);
  EXPECT_EQ(TextAt(kShop, "Diamond"), "700");
  ASSERT_NE(Row(10060), nullptr);
  EXPECT_TRUE(Visible(Below(Row(10060)->gameObject, "Price")));

  // A row opens the details; buying sends the goods row.
  ASSERT_TRUE(Press(Row(10060)->gameObject));
  ASSERT_TRUE(t.host.gui.IsShown(kInfo));
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "None");
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));
  auto bought = Sent<C2LRequestHandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0], (C2LRequestHandleShop{common::ShopType_Buy, 1, 10060, 1}));

  // The answers: the result, the inventory, the diamonds.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT,
            L2CAckHandleShopResult{1, 1, 10060, 1, common::ShopResult_Success});
  EXPECT_TRUE(Journal(Notice("SkinManager_BuyItemSucceed")));
  EXPECT_FALSE(t.host.gui.IsShown(kInfo));
  UpdateItems({{kStar06, 1, 1001, 0}});
  UpdateAvatar(UpdateAvatarType_Diamond, 100);
  // Re-sorted: the new skin is owned, among the owned ones, before every skin still for sale.
  UIShopItem* row = Row(10060);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->stateName, "Have");
  EXPECT_TRUE(Visible(Below(row->gameObject, "Deadline")));
  EXPECT_FALSE(Visible(Below(row->gameObject, "Price")));
  EXPECT_LT(Place(10060), Place(10100));  // goods 10100: still for sale
  EXPECT_EQ(TextAt(kShop, "Diamond"), "100");

  // Refusal one: too few diamonds for the next skin offers the share screen, sends nothing.
  Forget();
  ASSERT_TRUE(Press(Row(10100)->gameObject));
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));
  EXPECT_TRUE(Journal("UGuiManager.ShowDailogByScript(" + Text("UIShopBuy_NoDiamondTips") + ", " +
                      Text("UIShopBuy_GetDiamond") + ", " + Text("ConfirmBoxData_Cancel") + ")"));
  EXPECT_EQ(SentCount(), 0u);
  ASSERT_TRUE(t.host.input.ConfirmDialog());
  EXPECT_TRUE(Journal("UGuiManager.Open(Menu/UI_Share)"));
  ASSERT_TRUE(Click(kInfo, "CloseBtn"));

  // Equip the new skin.
  ASSERT_TRUE(Press(Row(10060)->gameObject));
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "Have");
  ASSERT_TRUE(Click(kInfo, "EquipBtn"));
  auto moved = Sent<C2LRequestMoveItem>(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].grid, 1001u);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
            L2CAckMoveItemResult{0, 0, common::MoveItemResult_Success});
  EXPECT_TRUE(Journal(Notice("SkinManager_EqpSucceed")));
  EXPECT_FALSE(t.host.gui.IsShown(kInfo));
  UpdateItems({{kStar06, 1, 0, 0}, {kStar02, 1, 1000, 0}});
  EXPECT_EQ(Place(10060), 0);  // in use: first
  Frame();
  EXPECT_EQ(SpriteOf(Below(Row(10060)->gameObject, "Bg")), "skin-SZ_bgselect");

  // Refusal two: too little gold to strengthen shows its notice, sends nothing.
  Forget();
  ASSERT_TRUE(Press(Row(10060)->gameObject));
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "Used");
  EXPECT_EQ(TextAt(kInfo, "OwnedGroup|StrengthBtn|Price"), "2");
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  EXPECT_TRUE(Journal(Notice("SkinInfo_EquipStrengthen_GoldLess")));
  EXPECT_EQ(SentCount(), 0u);

  // Enough gold: strengthened to level 1; the inventory brings the level, the answer redraws.
  UpdateAvatar(UpdateAvatarType_GoldCoin, 2);
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  auto strengthened =
      Sent<C2LRequestEquipStrengthen>(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN);
  ASSERT_EQ(strengthened.size(), 1u);
  EXPECT_EQ(strengthened[0], (C2LRequestEquipStrengthen{common::StrengthenType_Strengthen, 0}));
  UpdateItems({{kStar06, 1, 0, 1}});
  UpdateAvatar(UpdateAvatarType_GoldCoin, 0);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_Success});
  EXPECT_TRUE(Journal(Notice("SkinInfo_EquipStrengthen_Success")));
  EXPECT_TRUE(VisibleAt(kInfo, "ResetBtn"));
  EXPECT_EQ(TextOf(Below(Row(10060)->gameObject, "Level|Value")), "1");

  // The free reset.
  ASSERT_TRUE(Click(kInfo, "ResetBtn"));
  ASSERT_TRUE(t.host.gui.IsShown(kReset));
  ASSERT_TRUE(Click(kReset, "FreeBtn"));
  UpdateItems({{kStar06, 1, 0, 0}});
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_Reset});
  EXPECT_TRUE(Journal(Notice("SkinInfo_EquipStrengthen_Reset")));
  EXPECT_FALSE(t.host.gui.IsShown(kReset));
  EXPECT_FALSE(VisibleAt(kInfo, "ResetBtn"));

  // Strengthened again, then the paid reset (more than 200 diamonds).
  UpdateItems({{kStar06, 1, 0, 1}});
  UpdateAvatar(UpdateAvatarType_Diamond, 300);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_Success});
  ASSERT_TRUE(Click(kInfo, "ResetBtn"));
  ASSERT_TRUE(Click(kReset, "PayBtn"));
  UpdateItems({{kStar06, 1, 0, 0}});
  UpdateAvatar(UpdateAvatarType_Diamond, 100);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_Reset});
  EXPECT_FALSE(t.host.gui.IsShown(kReset));

  auto resets = Sent<C2LRequestEquipStrengthen>(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN);
  ASSERT_EQ(resets.size(), 3u);
  EXPECT_EQ(resets[1], (C2LRequestEquipStrengthen{common::StrengthenType_FreeReset, 0}));
  EXPECT_EQ(resets[2], (C2LRequestEquipStrengthen{common::StrengthenType_PaidReset, 0}));
  EXPECT_EQ(TextAt(kInfo, "Diamond"), "100");  // the answer redraws with what the player has
}

}  // namespace
}  // namespace orbit
