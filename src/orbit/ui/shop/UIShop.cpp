/*
 * Runs the shop screen: two tabs of goods, the player's currencies and the buy panel.
 * SetDataAndOpen picks the tab and opens the screen, Reset announces the shop and draws it, and
 * UpdateUI is the full redraw, which can also be asked for from outside. The tab handlers take a
 * shorter path that redraws just the tabs and the list. These paths share tab_, which Goods maps
 * to a list of the tables. The state texts and unlock formats are fetched once, at construction.
 */
#include "orbit/ui/shop/UIShop.hpp"

#include "orbit/common/Constants.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/shop/UIShopBuy.hpp"
#include "orbit/ui/shop/UIShopItem.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {
constexpr std::string_view kTabSelected = "skin-SZ_btn_9#_G";
constexpr std::string_view kTabOther = "skin-SZ_btn_9#_K";
}  // namespace

UIShop::UIShop(UIManager& manager, LEventDispatcher& dispatcher, DataUtil& data, const Texts& texts,
               const PlayerManager& player, const ItemManager& items, SkinManager& skins,
               UISkinInfo& skinInfo, UIShopBuy& buy)
    : UIBase(manager, std::string(kScreenId)),
      dispatcher_(dispatcher),
      data_(data),
      texts_(texts),
      player_(player),
      items_(items),
      skins_(skins),
      skinInfo_(skinInfo),
      buy_(buy) {
  // "UIShop_StateText" and the state's name, by state from 1 ("Unlock", "None", "Have", "Used").
  constexpr TextKey kStateTextKeys[] = {"UIShop_StateTextUnlock", "UIShop_StateTextNone",
                                        "UIShop_StateTextHave", "UIShop_StateTextUsed"};
  // Ties the keys to the size of stateTexts_, so a key added without a slot for it, or a slot
  // without a key, fails to build.
  static_assert(std::size(kStateTextKeys) == std::tuple_size_v<decltype(stateTexts_)>);
  for (size_t i = 0; i < std::size(kStateTextKeys); ++i) {
    stateTexts_[i] = texts_.GetText(kStateTextKeys[i]);
  }
  unlockLevel_ = texts_.GetText("UIShop_unlockText_10");
  unlockRank_ = texts_.GetText("UIShop_unlockText_11");
  buyLevel_ = texts_.GetText("UIShop_buyLV");
  HostHandler("Shop_1", &UIShop::Shop_1);
  HostHandler("Shop_2", &UIShop::Shop_2);
  HostHandler("goUIShare", &UIShop::goUIShare);
  HostHandler("Close", &UIShop::Close);
  ui.Register(*this);
  ui.RegisterPanel(kScreenId, "BuyPanel", buy_);
}

std::string_view UIShop::StateText(std::string_view stateName) const {
  std::optional<common::eItemState> state = common::ItemStateFromStr(stateName);
  // States count from 1 and the array from 0: state 1 ("Unlock") reads stateTexts_[0] and state 4
  // ("Used") reads stateTexts_[3]. A name that is no state gives an empty text.
  return state ? stateTexts_[static_cast<size_t>(*state) - 1] : std::string_view();
}

std::string_view UIShop::UnlockFormat(int32_t lockType) const {
  switch (lockType) {
    case common::LockType_Level:
      return unlockLevel_;
    case common::LockType_Tier:
      return unlockRank_;
    case common::LockType_Bought:
      return buyLevel_;
    default:
      return {};
  }
}

void UIShop::AppendUnlockText(std::string& out, const ShopGoodsRow& goods) const {
  std::string_view format = UnlockFormat(goods.uiLockType);
  switch (goods.uiLockType) {
    case common::LockType_Level:
      AppendText(out, format, {int64_t{goods.uiLockParam}});
      break;
    // The number for this lock comes from uiLevelLimit, not from uiLockParam: a limit of 5 puts 5
    // into the format.
    case common::LockType_Bought:
      AppendText(out, format, {int64_t{goods.uiLevelLimit}});
      break;
    // For a tier lock uiLockParam selects a rank row, whose name fills the format; without such a
    // row the name is empty. An unknown lock type lands here too, with the empty format
    // UnlockFormat returns for it.
    default: {
      const RankCupRow* tier = data_.GetRankInfo(goods.uiLockParam);
      std::string_view name =
          tier == nullptr ? std::string_view() : texts_.GetText(tier->m_rankName);
      AppendText(out, format, {name});
      break;
    }
  }
}

const std::vector<const ShopGoodsRow*>& UIShop::Goods(int shopId) const {
  return shopId == TabType::Shop_2 ? data_.shopData2 : data_.shopData1;
}

void UIShop::SetDataAndOpen(int shopId) {
  // Brings the id down to the two known tabs: Shop_2 stays and any other value becomes Shop_1.
  // DrawTabs relies on this, as it marks a tab only when tab_ equals one of the two.
  tab_ = shopId == TabType::Shop_2 ? TabType::Shop_2 : TabType::Shop_1;
  OpenOrRedraw();  // a shop shown already (under the skin details) redraws for the tab
}

void UIShop::Create() {
  // Built at the first tree and kept: a later tree of the prefab binds without a name search.
  if (layout_.empty()) {
    layout_ = {
        {"Image", {Bind(&UIShop::tab1Image, "Tab1|Image"), Bind(&UIShop::tab2Image, "Tab2|Image")}},
        {"Text_Language",
         {Bind(&UIShop::tab1Title, "Tab1|Text", "UI_Skin_tab1_tab_title"),
          Bind(&UIShop::tab2Title, "Tab2|Text", "UI_Skin_tab2_tab_title")}},
        {"Text", {Bind(&UIShop::diamondText, "Diamond"), Bind(&UIShop::goldText, "Gold")}},
        {"List", {Bind(&UIShop::list, "List", ItemClass<UIShopItem>(*this))}}};
  }
  Init(layout_);
}

void UIShop::Reset() {
  // The counterpart, with false, is fired in OnHide.
  dispatcher_.Fire("UIShop_OpenOrClose", true);
  // Diamonds change by avatar updates, which may follow the inventory's redraw of a purchase.
  whileShown.Add(dispatcher_.On<&UIShop::DrawCurrencies>("EVENT_DIAMOND_CHANGED", this));
  buy_.Close();  // the buy panel shows only a goods row handed to it while the shop is shown
  UpdateUI();
}

void UIShop::OnHide() {
  dispatcher_.Fire("UIShop_OpenOrClose", false);
}

void UIShop::UpdateUI() {
  // A redraw may be asked for while the shop is hidden or before it has a tree. It is dropped
  // then, because Reset draws the current data at the next showing. The nil test has to come
  // first, before the object is asked for its state.
  if (IsNil(gameObject) || !gameObject.ActiveInHierarchy()) return;
  DrawTabs();
  DrawCurrencies();
  list.update(Goods(tab_));
}

void UIShop::DrawCurrencies() {
  // One buffer serves both amounts, and AppendUnsigned adds to what it holds, so it is cleared
  // before each: otherwise 5 diamonds and 20 gold would show the gold as "520".
  number_.clear();
  AppendUnsigned(number_, player_.GetDiamond());
  diamondText.SetText(number_);
  number_.clear();
  AppendUnsigned(number_, player_.GetGold());
  goldText.SetText(number_);
}

void UIShop::DrawTabs() {
  // Both tabs are drawn each time, so that the tab just left loses its selected sprite.
  tab1Image.SetSprite(common::RankingListImgPath,
                      tab_ == TabType::Shop_1 ? kTabSelected : kTabOther);
  tab2Image.SetSprite(common::RankingListImgPath,
                      tab_ == TabType::Shop_2 ? kTabSelected : kTabOther);
}

void UIShop::Shop_1() {
  // A press on the tab already shown ends here and leaves the list untouched.
  if (tab_ == TabType::Shop_1) return;
  // Set before the calls below, since DrawTabs reads tab_ and the list is filled from the goods it
  // selects. The currencies do not depend on the tab and are left as they are.
  tab_ = TabType::Shop_1;
  DrawTabs();
  list.update(Goods(tab_));
}

void UIShop::Shop_2() {
  if (tab_ == TabType::Shop_2) return;
  tab_ = TabType::Shop_2;
  DrawTabs();
  list.update(Goods(tab_));
}

void UIShop::goUIShare() {
  ui.Open("Menu/UI_Share");
}

}  // namespace orbit
