// The skin shop: rows by state, tabs, currencies, the redraw after inventory messages, the buy
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "SkinScreensFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/shop/AttrText.hpp"
#include "orbit/ui/shop/UIShopBuy.hpp"
#include "orbit/ui/shop/UIShopItem.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

constexpr std::string_view kShop = "Menu/UI_Skin";

struct Shop : testing::SkinScreens {
  UIShopItem* Row(int32_t goodsId) {
    for (UIShopItem* row : ShownRows<UIShopItem>(rt.gUIShop.list)) {
      if (row->goods->uiShopItemId == goodsId) return row;
    }
    ADD_FAILURE() << "goods " << goodsId << " not shown\n" << Render();
    return nullptr;
  }
  std::vector<int32_t> ShownGoods() {
    std::vector<int32_t> ids;
    for (UIShopItem* row : ShownRows<UIShopItem>(rt.gUIShop.list)) {
      ids.push_back(row->goods->uiShopItemId);
    }
    return ids;
  }
  // What a row shows: the visible state groups and their texts.
  struct Shown {
    bool unlock, deadline, state, price, level;
    std::string unlockText, priceText, levelText, bg;
    std::string alpha;
  };
  Shown Read(UIShopItem& row) {
    Frame();
    gui::GameObject o = row.gameObject;
    return Shown{
        Visible(Below(o, "UnlockText")), Visible(Below(o, "Deadline")),
        Visible(Below(o, "State")),      Visible(Below(o, "Price")),
        Visible(Below(o, "Level")),      TextOf(Below(o, "UnlockText")),
        TextOf(Below(o, "Price|Value")), TextOf(Below(o, "Level|Value")),
        SpriteOf(Below(o, "Bg")),        Below(o, "Bg").Get<gui::Image>().GetColor().ToHex()};
  }
  // The row of a goods shows the groups expected, the texts of those shown and the background.
  void ExpectShows(int32_t goods, const Shown& e) {
    UIShopItem* row = Row(goods);
    ASSERT_NE(row, nullptr);
    Shown s = Read(*row);
    EXPECT_EQ(std::tie(s.unlock, s.deadline, s.state, s.price, s.level),
              std::tie(e.unlock, e.deadline, e.state, e.price, e.level))
        << "goods " << goods;
    if (e.unlock) {
      EXPECT_EQ(s.unlockText, e.unlockText) << goods;
    }
    if (e.price) {
      EXPECT_EQ(s.priceText, e.priceText) << goods;
    }
    if (e.level) {
      EXPECT_EQ(s.levelText, e.levelText) << goods;
    }
    EXPECT_EQ(s.bg, e.bg) << goods;
    EXPECT_EQ(s.alpha, e.alpha) << goods;
  }
};

TEST_F(Shop, RowsShowWhatTheirStateAllows) {
  SendAvatar({.level = 10, .cups = 0, .gold = 50, .diamond = 900});
  SendItems({{30010020, 1, 0, 3} /* equipped, level 3 */, {30010050, 1, 1000, 0}});
  rt.ui.Open(kShop);

  struct Case {
    int32_t goods;
    Shown expected;
  };
  std::string unlock15 = Text("UIShop_unlockText_10");
  const Case cases[] = {
      // in use: the state label and the level, the selected background
      {10020, {false, false, true, false, true, "", "", "3", "skin-SZ_bgselect", "#FFFFFF"}},
      // owned, not in use: "permanent" and the level
      {10050, {false, true, false, false, true, "", "", "0", "skin-SZ_fangdikuang", "#FFFFFF"}},
      // unlocked by level but not yet in the inventory counts as owned
      {10010, {false, true, false, false, true, "", "", "0", "skin-SZ_fangdikuang", "#FFFFFF"}},
      // bought from level 10: the price
      {10060, {false, false, false, true, false, "", "600", "", "skin-SZ_fangdikuang", "#FFFFFF"}},
      // level 15 goods at level 10: the unlock text, half transparent
      {10030,
       {true, false, false, false, false, FormatText(unlock15, {int64_t{30}}), "", "",
        "skin-SZ_fangdikuang", "#FFFFFF80"}},
  };
  for (const Case& c : cases) ExpectShows(c.goods, c.expected);
  EXPECT_EQ(TextOf(Below(Row(10020)->gameObject, "State")), Text("UIShop_StateTextUsed"));
  // In use first, then owned, then the rest, each by uiSort.
  EXPECT_EQ(ShownGoods().front(), 10020);
  EXPECT_EQ(TextAt(kShop, "Diamond"), "900");
  EXPECT_EQ(TextAt(kShop, "Gold"), "50");
}

// Rows are reused by position, so after a re-sort each row object shows another goods. Every
// row draws every part of its look at every refresh, whatever the object showed before; a goods
// whose state cannot be derived (a granted skin not in the inventory) has the background "None"
// has, opaque, and every state group hidden.
TEST_F(Shop, EveryRowDrawsItsWholeLookWhateverTheReusedRowShowedBefore) {
  SendAvatar({.level = 10});
  rt.ui.Open(kShop);
  struct Before {
    gui::GameObject object;
    std::string alpha;
  };
  std::map<int32_t, Before> before;
  for (UIShopItem* row : ShownRows<UIShopItem>(rt.gUIShop.list)) {
    before[row->goods->uiShopItemId] = {row->gameObject, Read(*row).alpha};
  }
  const Shown stateless{false,    false, false, false, false, "", "", "", "skin-SZ_fangdikuang",
                        "#FFFFFF"};
  ExpectShows(10110, stateless);  // on a row that showed nothing before

  // Owning a tier-locked skin and equipping a level-locked one moves the rows below them.
  UpdateItems({{30010150, 1, 1000, 0}, {30010020, 1, 0, 0}});

  const RankCupRow* tier10 = rt.dataUtil.GetRankInfo(10);
  ASSERT_NE(tier10, nullptr);
  std::string tierText = FormatText(Text("UIShop_unlockText_11"), {Text(tier10->m_rankName)});
  struct Case {
    int32_t goods;
    const char* state;
    Shown expected;
  };
  const Case cases[] = {
      {10020,
       "Used",
       {false, false, true, false, true, "", "", "0", "skin-SZ_bgselect", "#FFFFFF"}},
      {10150,
       "Have",
       {false, true, false, false, true, "", "", "0", "skin-SZ_fangdikuang", "#FFFFFF"}},
      {10090,
       "Unlock",
       {true, false, false, false, false, tierText, "", "", "skin-SZ_fangdikuang", "#FFFFFF80"}},
      {10060,
       "None",
       {false, false, false, true, false, "", "600", "", "skin-SZ_fangdikuang", "#FFFFFF"}},
      {10110, "", stateless},
  };
  for (const Case& c : cases) {
    UIShopItem* row = Row(c.goods);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->stateName, c.state) << c.goods;
    // The object showed another goods before the re-sort.
    EXPECT_NE(row->gameObject, before[c.goods].object) << c.goods;
    ExpectShows(c.goods, c.expected);
  }
  // The stateless skin took over an object that showed a half-transparent, locked row.
  auto previous = std::find_if(before.begin(), before.end(), [&](const auto& entry) {
    return entry.second.object == Row(10110)->gameObject;
  });
  ASSERT_NE(previous, before.end());
  EXPECT_EQ(previous->second.alpha, "#FFFFFF80") << previous->first;
}

TEST_F(Shop, UnlockTextsByLockType) {
  SendAvatar({.level = 1});
  rt.ui.Open(kShop);
  const RankCupRow* tier10 = rt.dataUtil.GetRankInfo(10);
  ASSERT_NE(tier10, nullptr);
  EXPECT_EQ(Read(*Row(10050)).unlockText,
            FormatText(Text("UIShop_unlockText_10"), {int64_t{2}}));  // the level
  EXPECT_EQ(Read(*Row(10090)).unlockText,
            FormatText(Text("UIShop_unlockText_11"), {Text(tier10->m_rankName)}));  // tier name
  EXPECT_EQ(Read(*Row(10060)).unlockText,
            FormatText(Text("UIShop_buyLV"), {int64_t{10}}));  // the level limit
}

TEST_F(Shop, AttributesAddGrowthAtTheLevelRoundedDown) {
  SendAvatar({.level = 1});
  SendItems({{30010010, 1, 0, 3}});  // base 2~100, growth 2~15600, extra 3~30
  rt.ui.Open(kShop);
  gui::GameObject row = Row(10010)->gameObject;
  // 100 + 1.56 x 3 = 104.68
  EXPECT_EQ(TextOf(Below(row, "Attr1")),
            FormatText(Text("cfg_attrid_AttrDisplay_2"), {int64_t{104}}));
  EXPECT_EQ(TextOf(Below(row, "Attr2")),
            FormatText(Text("cfg_attrid_AttrDisplay_3"), {int64_t{30}}));
  EXPECT_EQ(TextOf(Below(row, "Name")), Text("cfg_shopgoods_uiShopItemId_10010"));
  Frame();
  EXPECT_EQ(SpriteOf(Below(row, "Icon")), "planet_blue");
}

TEST(AttrText, SignedAttributesWriteTheirSignAndNothingForZero) {
  testing::TestRuntime t;
  const DataUtil& data = t.runtime.dataUtil;
  const Texts& texts = t.runtime.texts;
  std::string production(texts.GetText("cfg_attrid_AttrDisplay_6"));  // Scale 100, signed
  struct Case {
    std::string_view id, amount;
    std::string value;
  };
  std::string out;
  for (const Case& c : {Case{"6", "1500", "+15"}, Case{"6", "0", ""}, Case{"6", "-250", "-2.5"},
                        Case{"1", "41", "41"}}) {
    ASSERT_TRUE(AttrText::WritePair(out, data, texts, {c.id, c.amount}, true));
    std::string format(
        texts.GetText(std::string_view("cfg_attrid_AttrDisplay_" + std::string(c.id))));
    EXPECT_EQ(out, FormatText(format, {std::string_view(c.value)})) << c.amount;
  }
  EXPECT_FALSE(AttrText::WritePair(out, data, texts, {"99", "1"}, true));
  EXPECT_EQ(out, "");
}

TEST_F(Shop, TabsSwitchTheListAndRememberTheLastOne) {
  SendAvatar({.level = 1});
  rt.ui.Open(kShop);
  Frame();
  EXPECT_EQ(SpriteOf(At(kShop, "Tab1|Image")), "skin-SZ_btn_9#_G");
  EXPECT_EQ(SpriteOf(At(kShop, "Tab2|Image")), "skin-SZ_btn_9#_K");
  EXPECT_EQ(ShownGoods().size(), rt.dataUtil.shopData1.size());

  ASSERT_TRUE(Click(kShop, "Tab2"));
  Frame();
  EXPECT_EQ(SpriteOf(At(kShop, "Tab2|Image")), "skin-SZ_btn_9#_G");
  EXPECT_EQ(ShownGoods().size(), rt.dataUtil.shopData2.size());
  EXPECT_EQ(ShownGoods().front() / 10000, 2);

  // Closed and opened from the main menu: the tab shown last.
  rt.ui.Close(kShop);
  rt.ui.Open(kShop);
  EXPECT_EQ(rt.gUIShop.CurrentTab(), 2);
  // Opened for a planet skin's shop: tab 1 whatever was shown last.
  rt.gUIShop.SetDataAndOpen(1);
  EXPECT_EQ(ShownGoods().front() / 10000, 1);
}

TEST_F(Shop, AnnouncesItsShowingAndHiding) {
  std::vector<bool> seen;
  struct Listener {
    std::vector<bool>* seen;
    void On(const bool& shown) { seen->push_back(shown); }
  } listener{&seen};
  Subscription listening = rt.dispatcher.On<&Listener::On>("UIShop_OpenOrClose", &listener);
  rt.ui.Open(kShop);
  rt.ui.Close(kShop);
  rt.ui.Open(kShop);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(Shop, InventoryMessagesRedrawOnlyAVisibleShop) {
  SendAvatar({.level = 20, .diamond = 5});
  rt.ui.Open(kShop);
  EXPECT_NE(ShownGoods().front(), 10060);
  rt.ui.Close(kShop);
  // Bought while the shop is hidden: no redraw then...
  UpdateItems({{30010060, 1, 0, 0}});
  EXPECT_NE(ShownGoods().front(), 10060);
  UpdateAvatar(common::UpdateAvatarType_Diamond, 77);
  // ...and the next showing draws the new order.
  rt.ui.Open(kShop);
  EXPECT_EQ(ShownGoods().front(), 10060);
  EXPECT_EQ(TextAt(kShop, "Diamond"), "77");
  // Shown: every inventory message redraws at once, an update and a full one alike.
  UpdateItems({{30010060, 1, 1000, 0}, {30010020, 1, 0, 2}});
  EXPECT_EQ(ShownGoods().front(), 10020);
  SendItems({{30010060, 1, 0, 2}});
  EXPECT_EQ(ShownGoods().front(), 10060);
}

TEST_F(Shop, ARowOpensTheSkinDetailsFromTheShop) {
  SendAvatar({.level = 10});
  SendItems({{30010020, 1, 0, 0}});
  rt.ui.Open(kShop);
  // The first row (the skin in use) is the one the path names; clones share its name.
  ASSERT_EQ(ShownGoods().front(), 10020);
  ASSERT_TRUE(Click(kShop, "List|Viewport|Content|Item"));
  EXPECT_TRUE(t.host.gui.IsShown("Menu/UI_SkinAttr"));
  EXPECT_EQ(rt.gUISkinInfo.EquipmentId(), 30010020u);
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "Used");
  // From the shop: no change button even for the skin in use.
  EXPECT_FALSE(VisibleAt("Menu/UI_SkinAttr", "ChangeBtn"));
}

// The buy panel, handed a goods row as a caller of ShowGoods would while the shop is shown.
struct ShopBuy : Shop {
  static constexpr std::string_view kPanel = "BuyPanel";
  const ShopGoodsRow& Goods(int32_t id) const {
    for (const auto* list : {&rt.dataUtil.shopData1, &rt.dataUtil.shopData2}) {
      for (const ShopGoodsRow* row : *list) {
        if (row->uiShopItemId == id) return *row;
      }
    }
    throw std::out_of_range("no goods row " + std::to_string(id));
  }
  void ShowGoods(int32_t id) { rt.gUIShopBuy.ShowGoods(Goods(id)); }
  std::string PanelText(std::string_view path) const {
    return TextAt(kShop, std::string(kPanel) + "|" + std::string(path));
  }
  gui::GameObject Holder() const { return At(kShop, "BuyPanel|Holder"); }
  std::vector<std::string> HostCalls() const {
    std::vector<std::string> out;
    for (const std::string& line : t.host.journal.Lines()) {
      if (line.starts_with("UGuiManager.InitSkinObj") || line.starts_with("UGuiManager.SetLayer") ||
          line.starts_with("UGuiManager.DestroyChildren")) {
        out.push_back(line);
      }
    }
    return out;
  }
};

TEST_F(ShopBuy, DrawsTheStateNamePriceAndAModelOrTheIcon) {
  SendAvatar({.level = 10, .diamond = 1000});
  SendItems({{30010020, 1, 0, 2}});
  rt.ui.Open(kShop);
  EXPECT_FALSE(VisibleAt(kShop, kPanel));
  struct Case {
    int32_t goods;
    std::string stateKey;
    std::string price;
    std::string model;  // the preview model placed in the holder; empty: the icon
    std::string icon;
  };
  const Case cases[] = {
      {10060, "UIShop_StateTextNone", "600", "Cell/Star06/Prefab/Star06", ""},
      {20030, "UIShop_StateTextNone", "100", "", "missle30"},
      {10020, "UIShop_StateTextUsed", "100", "Cell/Star02/Prefab/Star02", ""},
      {10030, "UIShop_StateTextUnlock", "300", "Cell/Star03/Prefab/Star03", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    Forget();
    ShowGoods(c.goods);
    Frame();
    ASSERT_TRUE(VisibleAt(kShop, kPanel)) << Render();
    EXPECT_EQ(PanelText("State"), Text(c.stateKey));
    EXPECT_EQ(PanelText("Name"), Text(Goods(c.goods).szName));
    EXPECT_EQ(PanelText("Price"), c.price);
    std::vector<std::string> calls{"UGuiManager.DestroyChildren(Holder)"};
    if (!c.model.empty()) {
      calls.push_back("UGuiManager.InitSkinObj(" + c.model + ", Holder)");
      calls.push_back("UGuiManager.SetLayer(Holder, 9)");
    }
    EXPECT_EQ(HostCalls(), calls);
    EXPECT_EQ(Holder().ChildCount(), c.model.empty() ? 0u : 1u);
    EXPECT_EQ(VisibleAt(kShop, "BuyPanel|Icon"), c.model.empty());
    if (c.model.empty()) {
      EXPECT_EQ(SpriteOf(At(kShop, "BuyPanel|Icon")), c.icon);
    }
  }
  EXPECT_EQ(TextAt(kShop, "BuyPanel|SkinTips"), Text("UI_Skin_buyitem_skintips"));
  EXPECT_EQ(TextAt(kShop, "BuyPanel|BuyBtn|Text"), Text("UI_Skin_buyButton_Text"));
}

TEST_F(ShopBuy, BuysTheGoodsRowOnceOrSaysTheDiamondsAreShort) {
  struct Case {
    int32_t goods;
    uint32_t price;
    C2LRequestHandleShop request;  // shop type 1, the goods row's shop and id, bought once
  };
  for (const Case& c : {Case{10060, 600, {1, 1, 10060, 1}}, Case{20030, 100, {1, 2, 20030, 1}}}) {
    SCOPED_TRACE(c.goods);
    SendAvatar({.level = 10, .diamond = c.price - 1});
    rt.ui.Open(kShop);
    ShowGoods(c.goods);
    Forget();
    ASSERT_TRUE(Click(kShop, "BuyPanel|BuyBtn"));
    EXPECT_TRUE(Journal(Notice("UIShopBuy_NoDiamondTips")))
        << ::testing::PrintToString(t.host.journal.Lines());
    EXPECT_EQ(SentCount(), 0u);

    UpdateAvatar(common::UpdateAvatarType_Diamond, c.price);  // equal is enough
    ASSERT_TRUE(Click(kShop, "BuyPanel|BuyBtn"));
    ASSERT_TRUE(Click(kShop, "BuyPanel|BuyBtn"));  // pressed twice before the answer: one request
    auto sent = Sent<C2LRequestHandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.request);
    // A refusal answers: the panel stays and the next press may ask again.
    t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, L2CAckHandleShopResult{0, 0, 0, 0, 3});
    EXPECT_TRUE(VisibleAt(kShop, kPanel));
    ASSERT_TRUE(Click(kShop, "BuyPanel|BuyBtn"));
    EXPECT_EQ(Sent<C2LRequestHandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP).size(), 2u);
    // Bought: the panel hides, the shop stays.
    t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, L2CAckHandleShopResult{});
    EXPECT_FALSE(VisibleAt(kShop, kPanel));
    EXPECT_TRUE(t.host.gui.IsShown(kShop));
    rt.ui.Close(kShop);
  }
}

// ShowGoods is for a caller while the shop is shown: the panel hides at every showing of the
// shop and by its close button, and a row handed to it while the shop is not shown draws
// nothing and shows nothing.
TEST_F(ShopBuy, ShowsOnlyWhileTheShopIsShown) {
  SendAvatar({.level = 10, .diamond = 1000});
  ShowGoods(10060);  // the shop was never built
  rt.ui.Open(kShop);
  EXPECT_FALSE(VisibleAt(kShop, kPanel));
  EXPECT_TRUE(HostCalls().empty());

  ShowGoods(10060);
  EXPECT_TRUE(VisibleAt(kShop, kPanel));
  ASSERT_TRUE(Click(kShop, "BuyPanel|CloseBtn"));
  EXPECT_FALSE(VisibleAt(kShop, kPanel));
  EXPECT_TRUE(t.host.gui.IsShown(kShop));

  ShowGoods(10060);
  rt.ui.Close(kShop);
  rt.ui.Open(kShop);  // the next showing starts without the panel
  EXPECT_FALSE(VisibleAt(kShop, kPanel));

  rt.ui.Close(kShop);
  Forget();
  ShowGoods(10030);  // the shop is hidden
  rt.ui.Open(kShop);
  EXPECT_FALSE(VisibleAt(kShop, kPanel));
  EXPECT_TRUE(HostCalls().empty());
  Forget();
  ASSERT_FALSE(Click(kShop, "BuyPanel|BuyBtn"));
  EXPECT_EQ(SentCount(), 0u);
}

}  // namespace
}  // namespace orbit
