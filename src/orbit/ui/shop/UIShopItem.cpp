/*
 * Draws one goods row of the shop list and opens the skin details when clicked. createUI binds the
 * widgets, then setData fills them for a goods row and may run again with another one, so it sets
 * each state-dependent part both ways. It also keeps the item id, level and state name, which
 * DrawAttributes and ClickEvent read later.
 */
#include "orbit/ui/shop/UIShopItem.hpp"

#include <cmath>

#include "orbit/common/Constants.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/shop/AttrText.hpp"
#include "orbit/ui/shop/UIShop.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {
constexpr std::string_view kRowBg = "skin-SZ_fangdikuang";
constexpr std::string_view kRowBgUsed = "skin-SZ_bgselect";
}  // namespace

void UIShopItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<UIShopItem> layout{
      {"Image", {Bind(&UIShopItem::bg, "Bg"), Bind(&UIShopItem::icon, "Icon")}},
      {"Text",
       {Bind(&UIShopItem::nameText, "Name"), Bind(&UIShopItem::attr1Text, "Attr1"),
        Bind(&UIShopItem::attr2Text, "Attr2"), Bind(&UIShopItem::unlockText, "UnlockText"),
        Bind(&UIShopItem::stateText, "State"), Bind(&UIShopItem::priceText, "Price|Value"),
        Bind(&UIShopItem::levelText, "Level|Value")}},
      {"Text_Language", {Bind(&UIShopItem::deadline, "Deadline", "UI_Skin_buy_deadline")}},
      {"Widget", {Bind(&UIShopItem::priceGroup, "Price"), Bind(&UIShopItem::levelGroup, "Level")}},
      {"Button", {Listen("", &UIShopItem::ClickEvent)}}};
  Init(layout);
}

// Level and state are read afresh from the managers at each call. The flags below then pick the
// visible parts: an owned but unused skin shows the deadline and level, a used one the state text
// and level, a purchasable one only the price, and a locked one only the unlock text.
void UIShopItem::setData(const ShopGoodsRow& row) {
  const UIShop& shop = screen_;
  const DataUtil& data = shop.Data();
  using common::eItemState;
  goods = &row;
  itemId = static_cast<uint32_t>(row.uiItemId);
  level = shop.Items().GetItemLv(itemId);
  std::optional<eItemState> state = shop.Skins().GetItemState(row);
  stateName = state ? common::eItemStateStr(*state) : std::string_view();
  stateText.SetText(shop.StateText(stateName));

  // Every part of the look is drawn at every refresh, since the row may have shown another goods
  // before. A state that cannot be derived has "None"'s background and no state group.
  bool locked = state == eItemState::Unlock;
  bool used = state == eItemState::Used;
  bool owned = state == eItemState::Have || used;
  unlockText.Object().SetActive(locked);
  deadline.SetActive(state == eItemState::Have);
  stateText.Object().SetActive(used);
  priceGroup.SetActive(state == eItemState::None);
  levelGroup.SetActive(owned);
  bg.SetSprite(used ? common::RankingListImgPath1 : common::RankingListImgPath,
               used ? kRowBgUsed : kRowBg);
  // The colour is written for unlocked rows too, or a reused row would stay half transparent after
  // showing a locked skin.
  bg.setColor(1, 1, 1, locked ? 0.5f : 1.0f);
  // The three blocks below share scratch_, so each clears it before appending. Texts of hidden
  // groups are left as they were.
  if (locked) {
    scratch_.clear();
    shop.AppendUnlockText(scratch_, row);
    unlockText.SetText(scratch_);
  }
  if (state == eItemState::None) {
    scratch_.clear();
    AppendInteger(scratch_, row.uiItemPrice);
    priceText.SetText(scratch_);
  }
  if (owned) {
    scratch_.clear();
    AppendUnsigned(scratch_, level);
    levelText.SetText(scratch_);
  }

  nameText.SetText(shop.GetTexts().GetText(row.szName));
  const EquipRow* equip = data.GetEquipData(row.uiItemId);
  icon.SetActive(equip != nullptr);  // never the icon of the goods the row showed before
  // Without an equipment row there are no attributes to read, so both texts are hidden before
  // returning.
  if (equip == nullptr) {
    attr1Text.Object().SetActive(false);
    attr2Text.Object().SetActive(false);
    return;
  }
  icon.SetSprite(equip->iconPath, equip->icon);
  DrawAttributes(*equip);
}

// Fills at most two texts: the first base pair with its growth, and the first additional pair.
// Growth is counted in ten-thousandths per level and is not divided by Scale. For example, base
// 500 with Scale 10 gives 50, growth 20000 adds 2 per level, and level 3 shows 56.
void UIShopItem::DrawAttributes(const EquipRow& equip) {
  const DataUtil& data = screen_.Data();
  // Base plus growth at the item's level, rounded down. A cell of "0" has no entry: its text is
  // hidden rather than read past the end.
  AttrPairs base(equip.baseAttr.text);
  bool shown = !equip.baseAttr.IsNone();
  if (shown) {
    AttrPair first = base[0];
    const AttrIdRow* attr = data.GetAttr(first.id);
    // An unknown attribute id hides the text, and so does a Scale of 0, which could not serve as
    // the divisor below.
    shown = attr != nullptr && attr->Scale != 0;
    if (shown) {
      double value = AttrText::Amount(first.amount) / attr->Scale;
      if (!equip.growthAttr.IsNone()) {
        value += AttrText::Amount(AttrPairs(equip.growthAttr.text)[0].amount) / 10000 * level;
      }
      shown =
          AttrText::Write(scratch_, data, screen_.GetTexts(), first.id, std::floor(value), false);
    }
  }
  if (shown) attr1Text.SetText(scratch_);
  attr1Text.Object().SetActive(shown);

  // The None test must come first, as it keeps the pair from being read out of an empty cell. The
  // text is set only when WritePair reports success.
  shown = !equip.addAttr.IsNone() && AttrText::WritePair(scratch_, data, screen_.GetTexts(),
                                                         AttrPairs(equip.addAttr.text)[0], true);
  if (shown) attr2Text.SetText(scratch_);
  attr2Text.Object().SetActive(shown);
}

// Passes the state name of the last setData. Origin 1 makes the details hide their change button,
// as the player already comes from the shop.
void UIShopItem::ClickEvent() {
  if (goods == nullptr) return;
  screen_.SkinInfo().SetDataAndOpen(itemId, stateName, 1);
}

}  // namespace orbit
