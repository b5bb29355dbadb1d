// The skin details and the reset panel: what each state shows, the actions and their refusals,
// and the faults mended on the way (no record, a level past the table, a press twice, the
// preview holder, empty attribute lists).
#include <gtest/gtest.h>

#include "SkinScreensFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

// Puts the skin details screen and the reset panel into chosen states and checks what they show,
// what they journal and which requests they send. A test usually sends the player's values and
// inventory records first, because the screens read levels, grids and balances from them, then
// opens the details with a skin id, a state word and an origin. It presses buttons by their path
// and reads back texts, visibility, journal entries and requests. Server answers are delivered by
// hand, so a request stays pending until the test answers it or hides the screen. Sent requests
// add up within a test unless Forget drops them.
constexpr std::string_view kInfo = "Menu/UI_SkinAttr";
constexpr std::string_view kReset = "Menu/UI_SkinReset";
constexpr uint32_t kBlue = 30010010;    // icon preview, no skill, curve 1
constexpr uint32_t kStar02 = 30010020;  // model preview, one skill, curve 1
constexpr uint32_t kStar06 = 30010060;  // bought from level 10 for 600
constexpr uint32_t kHead = 30060010;    // a head icon: every attribute cell "0"

struct SkinInfo : testing::SkinScreens {
  // The shown rows of a pool's grid (its first child is the hidden template).
  std::vector<gui::GameObject> Rows(std::string_view grid) {
    std::vector<gui::GameObject> rows;
    gui::GameObject g = At(kInfo, grid);
    for (size_t i = 0; i < g.ChildCount(); ++i) {
      // Filtering on the child's own active flag keeps the template out. The grid's child order is
      // kept, and the tests rely on it when they index the rows.
      if (g.Child(i).ActiveSelf()) rows.push_back(g.Child(i));
    }
    return rows;
  }
  // Expected strings are built from the text table by key, so rewording a text does not break a
  // test, while a wrong key or argument does.
  std::string Format(std::string_view key, std::initializer_list<TextArg> args) {
    return FormatText(Text(key), args);
  }
};

TEST_F(SkinInfo, GroupsByState) {
  SendAvatar({.level = 1, .gold = 10, .diamond = 20});
  struct Case {
    const char* state;
    // Decides the last two rows: in state Used, origin 0 offers ChangeBtn, while origin 1 offers
    // none of the three action buttons.
    int origin;
    bool owned, unlock, buy, equip, change;
  };
  for (const Case& c : {Case{"Unlock", 1, false, true, false, false, false},
                        Case{"None", 1, false, false, true, false, false},
                        Case{"Have", 1, true, false, false, true, false},
                        Case{"Used", 1, true, false, false, false, false},
                        Case{"Used", 0, true, false, false, false, true}}) {
    // The state is taken from the caller, not worked out from the inventory: this test sends no
    // items, yet Have and Used show the owned group.
    rt.gUISkinInfo.SetDataAndOpen(kStar02, c.state, c.origin);
    EXPECT_EQ(VisibleAt(kInfo, "OwnedGroup"), c.owned) << c.state;
    EXPECT_EQ(VisibleAt(kInfo, "UnlockGroup"), c.unlock) << c.state;
    EXPECT_EQ(VisibleAt(kInfo, "BuyBtn"), c.buy) << c.state;
    EXPECT_EQ(VisibleAt(kInfo, "EquipBtn"), c.equip) << c.state;
    EXPECT_EQ(VisibleAt(kInfo, "ChangeBtn"), c.change) << c.state << " origin " << c.origin;
    EXPECT_FALSE(VisibleAt(kInfo, "ResetBtn")) << c.state;  // level 0
    rt.ui.Close(kInfo);
  }
  // Read after the last Close: hiding keeps the tree, so the texts of the last opening are still
  // there.
  EXPECT_EQ(TextAt(kInfo, "Gold"), "10");
  EXPECT_EQ(TextAt(kInfo, "Diamond"), "20");
  EXPECT_EQ(TextAt(kInfo, "Name"), Text("cfg_equip_Name_30010020"));
}

TEST_F(SkinInfo, UnlockTextsAndPrices) {
  SendAvatar({.level = 1});
  rt.gUISkinInfo.SetDataAndOpen(kStar06, "Unlock", 0);  // lock type 100 from level 10
  // The unlock level fills the text, and the price appears beside it because this skin can also be
  // bought. The next skin uses another text and has no price to show.
  EXPECT_EQ(TextAt(kInfo, "UnlockGroup|UnlockText"), Format("UIShop_buyLV", {int64_t{10}}));
  EXPECT_TRUE(VisibleAt(kInfo, "UnlockGroup|Price"));
  EXPECT_EQ(TextAt(kInfo, "UnlockGroup|Price|Value"), "600");
  // The button's price is filled in state Unlock too, although GroupsByState finds the button
  // itself hidden in that state.
  EXPECT_EQ(TextAt(kInfo, "BuyBtn|Price"), "600");
  // Opened again without a Close between, so the second call has to replace everything the first
  // one set, including the price group that was just visible.
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "Unlock", 0);  // level 15
  EXPECT_EQ(TextAt(kInfo, "UnlockGroup|UnlockText"), Format("UIShop_unlockText_10", {int64_t{15}}));
  EXPECT_FALSE(VisibleAt(kInfo, "UnlockGroup|Price"));
}

TEST_F(SkinInfo, AttributesLevelRowFirstThenGrowthThenExtrasAndSkills) {
  SendAvatar({.level = 1});
  // The third value of a record is its grid and the fourth its level. Level 3 here feeds the level
  // row, the growth, the reset button and the strengthening price checked below.
  SendItems({{kBlue, 1, 0, 3}});
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "Used", 0);
  std::vector<gui::GameObject> base = Rows("BaseItem|Grid");
  ASSERT_EQ(base.size(), 2u);
  EXPECT_EQ(TextOf(Below(base[0], "Attr")), Format("SkinInfo_SkinLv", {int64_t{3}}));
  EXPECT_FALSE(Visible(Below(base[0], "Growth")));
  // The base value stays at 100 with no growth added in; the growth has its own field.
  EXPECT_EQ(TextOf(Below(base[1], "Attr")), Format("cfg_attrid_AttrDisplay_2", {int64_t{100}}));
  EXPECT_EQ(TextOf(Below(base[1], "Growth")), "+4.68");  // 15600 / 10000 x 3
  // The growth of a single level, 15600 / 10000 = 1.56, not multiplied by the level.
  EXPECT_EQ(TextOf(Below(base[1], "GrowthPerLv")), Format("SkinInfo_GrowthAttr", {1.56}));
  std::vector<gui::GameObject> extra = Rows("AddItem|Grid");
  ASSERT_EQ(extra.size(), 1u);
  EXPECT_EQ(TextOf(Below(extra[0], "Attr")), Format("cfg_attrid_AttrDisplay_3", {int64_t{30}}));
  EXPECT_FALSE(VisibleAt(kInfo, "SkillItem"));  // skill "0"
  EXPECT_TRUE(VisibleAt(kInfo, "ResetBtn"));    // level 3
  EXPECT_EQ(TextAt(kInfo, "OwnedGroup|StrengthBtn|Price"), "1");

  // A skin with one skill and a hidden extra attribute (12 is not displayed).
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "None", 0);
  EXPECT_EQ(Rows("AddItem|Grid").size(), 1u);
  std::vector<gui::GameObject> skills = Rows("SkillItem|Grid");
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_TRUE(VisibleAt(kInfo, "SkillItem"));
  // Sprites are set asynchronously, so a frame has to pass before SpriteOf can find them.
  Frame();
  EXPECT_EQ(TextOf(Below(skills[0], "Name")), Text("cfg_skill_SkillName_30010020"));
  EXPECT_EQ(TextOf(Below(skills[0], "Des")), Text("cfg_skill_SkillDes_30010020"));
  EXPECT_EQ(SpriteOf(Below(skills[0], "Icon")), "skillicon_01");
  EXPECT_EQ(SpriteOf(Below(skills[0], "Frame")), "skillcolor_1");
  EXPECT_TRUE(
      Journal("UGuiManager.SetScriptSpriteAsync(Frame, Assets/ABRes/UI/Common/Texture/"
              "skill, skillcolor_1)"));

  // Every attribute cell "0": only the level row, no extras, no skills, nothing read past.
  rt.gUISkinInfo.SetDataAndOpen(kHead, "Have", 0);
  // The same grids held rows for the two skins before, so these counts also show that no earlier
  // row stays active when a shorter list is drawn.
  EXPECT_EQ(Rows("BaseItem|Grid").size(), 1u);
  EXPECT_EQ(Rows("AddItem|Grid").size(), 0u);
  EXPECT_FALSE(VisibleAt(kInfo, "SkillItem"));
}

TEST_F(SkinInfo, AttributeRowsOpenTheirTipsBesideThemTheLevelRowNone) {
  SendAvatar({.level = 1});
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "Have", 0);
  std::vector<gui::GameObject> base = Rows("BaseItem|Grid");
  // The level row takes the press but has no attribute to describe, so no tip may open.
  ASSERT_TRUE(Press(base[0]));
  EXPECT_FALSE(t.host.gui.IsShown("Common/UI_TipsDesc"));
  ASSERT_TRUE(Press(base[1]));
  ASSERT_TRUE(t.host.gui.IsShown("Common/UI_TipsDesc"));
  EXPECT_EQ(TextAt("Common/UI_TipsDesc", "Content|Text"), Text("cfg_attrid_AttrDes_2"));
  // The tip is placed relative to the pressed row: 4 units along x from a base row, 1 unit from an
  // extra row.
  EXPECT_EQ(At("Common/UI_TipsDesc", "Content").Position(),
            base[1].Position() + gui::Vec3(4, 0, 0));
  gui::GameObject extra = Rows("AddItem|Grid")[0];
  // The tip is still open from the base row, so this press has to replace its text and move it.
  ASSERT_TRUE(Press(extra));
  EXPECT_EQ(TextAt("Common/UI_TipsDesc", "Content|Text"), Text("cfg_attrid_AttrDes_3"));
  EXPECT_EQ(At("Common/UI_TipsDesc", "Content").Position(), extra.Position() + gui::Vec3(1, 0, 0));
}

TEST_F(SkinInfo, PreviewModelOrIconAndTheHolderNeverShowsAnEarlierModel) {
  SendAvatar({.level = 1});
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "None", 0);
  // Fetched once and used through the later openings, so the checks below follow one and the same
  // holder from skin to skin.
  gui::GameObject holder = At(kInfo, "Preview|Holder");
  EXPECT_TRUE(Journal("UGuiManager.InitSkinObj(Cell/Star02/Prefab/Star02, Holder)"));
  EXPECT_TRUE(Journal("UGuiManager.SetLayer(Holder, 9)"));
  EXPECT_TRUE(Visible(holder));
  EXPECT_FALSE(VisibleAt(kInfo, "Preview|Icon"));
  EXPECT_EQ(holder.ChildCount(), 1u);

  // The share screen covers the details: the model hides, and shows again after.
  rt.dispatcher.Fire("UISharePanel_OpenOrClose", true);
  EXPECT_FALSE(Visible(holder));
  rt.dispatcher.Fire("UISharePanel_OpenOrClose", false);
  EXPECT_TRUE(Visible(holder));

  // An icon skin empties the holder too, so showing the holder later shows no stale model.
  rt.dispatcher.Fire("UISharePanel_OpenOrClose", true);
  // The skin changes while the share screen still covers the details. The uncovering that follows
  // must therefore go by the current skin and leave the holder hidden, not restore what was
  // visible before the covering.
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "None", 0);
  EXPECT_EQ(holder.ChildCount(), 0u);
  rt.dispatcher.Fire("UISharePanel_OpenOrClose", false);
  EXPECT_FALSE(Visible(holder));
  Frame();
  EXPECT_TRUE(VisibleAt(kInfo, "Preview|Icon"));
  EXPECT_EQ(SpriteOf(At(kInfo, "Preview|Icon")), "planet_blue");
}

TEST_F(SkinInfo, BuyChecksDiamondsAndSendsTheGoodsRowOnce) {
  // One diamond short of the price of 600, so the first press must end in the dialog and send
  // nothing.
  SendAvatar({.level = 20, .diamond = 599});
  rt.gUISkinInfo.SetDataAndOpen(kStar06, "None", 1);
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));
  EXPECT_TRUE(Journal("UGuiManager.ShowDailogByScript(" + Text("UIShopBuy_NoDiamondTips") + ", " +
                      Text("UIShopBuy_GetDiamond") + ", " + Text("ConfirmBoxData_Cancel") + ")"));
  EXPECT_EQ(SentCount(), 0u);
  // Confirming the dialog leads to the share screen, not to a purchase.
  ASSERT_TRUE(t.host.input.ConfirmDialog());
  EXPECT_TRUE(Journal("UGuiManager.Open(Menu/UI_Share)"));

  UpdateAvatar(common::UpdateAvatarType_Diamond, 600);  // equal is enough
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));  // pressed twice before the answer: one request
  auto sent = Sent<C2LRequestHandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP);
  ASSERT_EQ(sent.size(), 1u);
  // The request names the goods row 10060, not the skin id 30010060.
  EXPECT_EQ(sent[0], (C2LRequestHandleShop{common::ShopType_Buy, 1, 10060, 1}));
  // A refusal answers: the next press may ask again.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT,
            L2CAckHandleShopResult{0, 0, 0, 0, common::ShopResult_TooFewDiamonds});
  ASSERT_TRUE(Click(kInfo, "BuyBtn"));
  // The first request is still counted, so 2 means that exactly one more went out after the
  // refusal.
  EXPECT_EQ(Sent<C2LRequestHandleShop>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP).size(), 2u);
  // Hiding the screen forgets the pending purchase too.
  rt.ui.Close(kInfo);
  // The second request was never answered, so it is the hiding that cleared the flag.
  EXPECT_FALSE(rt.gUISkinInfo.BuyPending());
}

TEST_F(SkinInfo, EquipSendsTheGridOrLogsWithoutARecord) {
  SendAvatar({.level = 20});
  SendItems({{kStar06, 1, 1003, 0}});
  rt.gUISkinInfo.SetDataAndOpen(kStar06, "Have", 1);
  ASSERT_TRUE(Click(kInfo, "EquipBtn"));
  auto sent = Sent<C2LRequestMoveItem>(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].grid, 1003u);
  // Owned by its level only: no record.
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "Have", 1);
  ASSERT_TRUE(Click(kInfo, "EquipBtn"));
  EXPECT_TRUE(Logged("itemError"));
  // Still the one request of the first skin: without a record there is no grid to send, and the
  // press only logs.
  EXPECT_EQ(Sent<C2LRequestMoveItem>(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM).size(), 1u);
  // A successful equip closes the details.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
            L2CAckMoveItemResult{0, 0, common::MoveItemResult_Done});
  EXPECT_FALSE(t.host.gui.IsShown(kInfo));
}

TEST_F(SkinInfo, StrengthenChecksGoldAndNeedsARecordAndARow) {
  SendAvatar({.level = 20, .gold = 0});
  SendItems({{kStar02, 1, 0, 3}, {kStar06, 1, 1001, 300}});
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "Used", 0);
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  EXPECT_TRUE(Journal(Notice("SkinInfo_EquipStrengthen_GoldLess")));
  EXPECT_EQ(SentCount(), 0u);
  UpdateAvatar(common::UpdateAvatarType_GoldCoin, 1);  // level 3 costs 1: equal is enough
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  auto sent = Sent<C2LRequestEquipStrengthen>(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN);
  ASSERT_EQ(sent.size(), 1u);
  // Grid 0 is a real place, the one this skin lies at, so a zero grid cannot stand for a missing
  // record.
  EXPECT_EQ(sent[0], (C2LRequestEquipStrengthen{common::StrengthenType_Strengthen, 0}));

  // Counted as owned by its level before the inventory holds it: no grid to name, nothing sent
  // (it would have strengthened the skin at grid 0).
  Forget();
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "Have", 0);
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  EXPECT_TRUE(Logged("itemError"));
  EXPECT_EQ(SentCount(), 0u);

  // A level past the strengthening table is the top level: price 0, nothing sent.
  rt.gUISkinInfo.SetDataAndOpen(kStar06, "Have", 0);
  EXPECT_EQ(TextAt(kInfo, "OwnedGroup|StrengthBtn|Price"), "0");
  ASSERT_TRUE(Click(kInfo, "OwnedGroup|StrengthBtn"));
  // One gold coin would cover a price of 0, so this refusal comes from the level check and not
  // from the gold check.
  EXPECT_TRUE(Journal(Notice("SkinInfo_EquipStrengthen_LevelLimit")));
  EXPECT_EQ(SentCount(), 0u);
}

TEST_F(SkinInfo, ChangeOpensTheShopOfTheSkinOrSaysThereIsNoOther) {
  SendAvatar({.level = 20});
  SendItems({{kStar02, 1, 0, 0}});
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "Used", 0);
  ASSERT_TRUE(Click(kInfo, "ChangeBtn"));
  // The inventory holds no second skin to change to, so the details stay open. The record added
  // below is enough to turn the same press into a move to the shop.
  EXPECT_TRUE(Journal(Notice("SkinInfo_NoMoreSkin")));
  EXPECT_TRUE(t.host.gui.IsShown(kInfo));

  UpdateItems({{kStar06, 1, 1001, 0}});
  ASSERT_TRUE(Click(kInfo, "ChangeBtn"));
  EXPECT_FALSE(t.host.gui.IsShown(kInfo));
  EXPECT_TRUE(t.host.gui.IsShown("Menu/UI_Skin"));
  EXPECT_EQ(rt.gUIShop.CurrentTab(), 1);
}

TEST_F(SkinInfo, AMissileSoldNowhereShowsItsIconAndChangesInTheMissileShop) {
  SendAvatar({.level = 20});
  SendItems({{30000010, 1, 1, 0}, {30000030, 1, 1002, 0}});
  // Starts the shop on tab 1, so that ending on tab 2 shows the change picked the tab by the
  // skin's kind.
  rt.gUIShop.SetDataAndOpen(1);
  rt.gUISkinInfo.SetDataAndOpen(30000010, "Used", 0);  // uiShopItemId 0
  EXPECT_TRUE(VisibleAt(kInfo, "Preview|Icon"));
  EXPECT_FALSE(VisibleAt(kInfo, "Preview|Holder"));
  rt.ui.Close(kInfo);
  rt.gUISkinInfo.SetDataAndOpen(30000010, "None", 0);
  EXPECT_FALSE(VisibleAt(kInfo, "BuyBtn"));
  // The button is hidden, so the handler is called directly: it must refuse a skin without a goods
  // row by itself.
  rt.gUISkinInfo.BuyEvent();
  EXPECT_EQ(SentCount(), 0u);
  rt.gUISkinInfo.SetDataAndOpen(30000010, "Unlock", 0);
  EXPECT_FALSE(VisibleAt(kInfo, "UnlockGroup"));
  rt.gUISkinInfo.SetDataAndOpen(30000010, "Used", 0);
  ASSERT_TRUE(Click(kInfo, "ChangeBtn"));
  EXPECT_EQ(rt.gUIShop.CurrentTab(), 2);
}

TEST_F(SkinInfo, ResetPanelReturnsItsSharesRoundedUp) {
  SendAvatar({.level = 20, .diamond = 1000});
  struct Case {
    uint16_t level;
    int64_t reset;  // uiReset of curve 1 at the level
    int64_t free;
  };
  // The free reset returns 60 percent rounded up: 55 gives 33 exactly, 7 gives 4.2 and so 5, and 0
  // stays 0. The paid reset returns the full value.
  for (const Case& c : {Case{15, 55, 33}, Case{6, 7, 5}, Case{0, 0, 0}}) {
    UpdateItems({{kStar02, 1, 0, c.level}});
    rt.gUISkinReset.CreateUI(kStar02);
    EXPECT_TRUE(Journal("UGuiManager.OpenTopUI(Menu/UI_SkinReset)"));
    std::string format = Text("SkinInfo_EquipStrengthen_ResetReturnTips");
    EXPECT_EQ(TextAt(kReset, "FreeBtn|Tip"), FormatText(format, {int64_t{60}, c.free})) << c.level;
    EXPECT_EQ(TextAt(kReset, "PayBtn|Tip"), FormatText(format, {int64_t{100}, c.reset})) << c.level;
    EXPECT_EQ(TextAt(kReset, "PayBtn|Price"), "200");
    rt.ui.Close(kReset);
  }
}

TEST_F(SkinInfo, ResetsFreeAndPaidThePaidOneNeedsMoreThan200DiamondsAndGoesOnce) {
  SendAvatar({.level = 20, .diamond = 200});
  SendItems({{kStar02, 1, 7, 15}, {kStar06, 1, 1001, 300}});
  rt.gUISkinInfo.SetDataAndOpen(kStar02, "Used", 0);
  ASSERT_TRUE(Click(kInfo, "ResetBtn"));
  ASSERT_TRUE(t.host.gui.IsShown(kReset));
  // Exactly 200 diamonds are refused and 201 are accepted, unlike buying a skin, where a balance
  // equal to the price is enough.
  ASSERT_TRUE(Click(kReset, "PayBtn"));
  EXPECT_TRUE(Journal("UHUDTextMgr.NewText(" + Text("UIShopBuy_NoDiamondTips") + ", 20, #FFFFFF)"));
  EXPECT_EQ(SentCount(), 0u);
  UpdateAvatar(common::UpdateAvatarType_Diamond, 201);
  ASSERT_TRUE(Click(kReset, "PayBtn"));
  ASSERT_TRUE(Click(kReset, "PayBtn"));  // twice before the answer: one paid reset
  // The pending flag holds back only a second paid reset; the free one still goes out while the
  // paid one waits for its answer.
  ASSERT_TRUE(Click(kReset, "FreeBtn"));
  auto sent = Sent<C2LRequestEquipStrengthen>(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (C2LRequestEquipStrengthen{common::StrengthenType_PaidReset, 7}));
  EXPECT_EQ(sent[1], (C2LRequestEquipStrengthen{common::StrengthenType_FreeReset, 7}));
  // A refused answer clears the pending paid reset; a success closes the panel.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_DataError});
  EXPECT_FALSE(rt.gUISkinReset.SpendPending());
  EXPECT_TRUE(t.host.gui.IsShown(kReset));
  // The record drops to level 0 before the success arrives, so the details behind the panel have
  // the new level to draw from.
  UpdateItems({{kStar02, 1, 7, 0}});
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN,
            L2CAckEquipStrengthen{common::StrengthenResult_Reset});
  EXPECT_FALSE(t.host.gui.IsShown(kReset));
  EXPECT_FALSE(VisibleAt(kInfo, "ResetBtn"));  // redrawn at level 0

  // Past the table: the panel shows nothing to return and sends nothing.
  Forget();
  rt.gUISkinReset.CreateUI(kStar06);
  EXPECT_EQ(
      TextAt(kReset, "FreeBtn|Tip"),
      FormatText(Text("SkinInfo_EquipStrengthen_ResetReturnTips"), {int64_t{60}, int64_t{0}}));
  ASSERT_TRUE(Click(kReset, "FreeBtn"));
  // The balance of 201 would pay for this reset, so it is level 300, which has no table row, that
  // stops the request.
  ASSERT_TRUE(Click(kReset, "PayBtn"));
  EXPECT_EQ(SentCount(), 0u);
}

TEST_F(SkinInfo, AnnouncesItsShowingAndHidingForTheLoadout) {
  std::vector<bool> seen;
  struct Listener {
    std::vector<bool>* seen;
    void On(const bool& shown) { seen->push_back(shown); }
  } listener{&seen};
  // The dispatcher is given the listener's address, so the listener has to stay in place until the
  // subscription is reset.
  Subscription listening = rt.dispatcher.On<&Listener::On>("UIPlayerAttr_OpenOrClose", &listener);
  rt.gUISkinInfo.SetDataAndOpen(kBlue, "None", 0);
  rt.ui.Close(kInfo);
  // Exactly one announcement for the showing and one for the hiding, in that order.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  listening.Reset();
  // Hidden, the details no longer follow the events.
  SendItems({});
  // An answer of this type can close the open details, as the equip test shows; here it arrives
  // after the hiding and must not bring the screen back.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
            L2CAckMoveItemResult{0, 0, common::MoveItemResult_Success});
  EXPECT_FALSE(t.host.gui.IsShown(kInfo));
}

}  // namespace
}  // namespace orbit
