/*
 * Shows a card for one item, either with a fixed title (mode 0) or with the item's name and the
 * new badge (mode 1). CreateUI and ShowUnLockItem store the mode, item and title, then open the
 * screen; Reset draws the card from those fields alone. A click hands the same item and mode on to
 * the skin info screen.
 */
#include "orbit/ui/galaxy/UISkinOccupyDisplay.hpp"

#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISkinOccupyDisplay::UISkinOccupyDisplay(UIManager& manager, const DataUtil& data,
                                         const Texts& texts, PlayerManager& player,
                                         UISkinInfo& skinInfo, Services host)
    : UIBase(manager, std::string(kScreenId)),
      data_(data),
      texts_(texts),
      player_(player),
      skinInfo_(skinInfo),
      host_(host) {
  HostHandler("ClickEvent", &UISkinOccupyDisplay::ClickEvent);
  HostHandler("RemoveUI", &UISkinOccupyDisplay::RemoveUI);
  // Registering needs the url, which the base constructor has set by now; the base destructor
  // unregisters.
  ui.Register(*this);
}

void UISkinOccupyDisplay::CreateUI(uint32_t itemId) {
  mode_ = 0;
  itemId_ = itemId;
  title_.assign(texts_.GetText("UI_OccupyDisplay_TitleBg_Title"));
  // Comes after the fields are set: on a screen already shown, Reset runs inside this call and
  // reads them.
  OpenOrRedraw();
}

void UISkinOccupyDisplay::ShowUnLockItem(uint32_t itemId) {
  mode_ = 1;
  itemId_ = itemId;
  // An item without a name gets an empty title.
  title_.assign(data_.GetName(itemId, texts_).value_or(std::string_view()));
  OpenOrRedraw();
  player_.ClearUnLockItem();
}

void UISkinOccupyDisplay::ClickEvent() {
  skinInfo_.SetDataAndOpen(itemId_, mode_ == 1 ? "Have" : "Unlock", 0);
}

void UISkinOccupyDisplay::RemoveUI() {
  host_.gui.RemoveUI(kScreenId);
}

void UISkinOccupyDisplay::Create() {
  Init(Layout<UISkinOccupyDisplay>{{"Text",
                                    {Bind(&UISkinOccupyDisplay::title, "Card|TitleBg|Title"),
                                     Bind(&UISkinOccupyDisplay::tips, "Card|Tips")}},
                                   {"Image", {Bind(&UISkinOccupyDisplay::icon, "Card|Icon")}},
                                   {"Widget", {Bind(&UISkinOccupyDisplay::newBadge, "Card|New")}}});
}

void UISkinOccupyDisplay::Reset() {
  const EquipRow* equip = data_.GetEquipData(itemId_);
  if (equip != nullptr) {
    icon.SetSprite(equip->iconPath, equip->icon);
    std::string_view format = equip->EquipType == static_cast<int32_t>(common::eItemType::Weapon)
                                  ? texts_.GetText("UISkinOccupyDisplay_SkinArmyTips")
                                  : texts_.GetText("UISkinOccupyDisplay_SkinStarTips");
    // AppendText adds to the end, so without the clear the previous item's tip would stay in front
    // of the new one.
    scratch_.clear();
    AppendText(scratch_, format, {texts_.GetText(equip->Name)});
    tips.SetText(scratch_);
  }
  title.SetText(title_);
  newBadge.SetActive(mode_ == 1);
  // Done at every draw, since siblings added after the last one would otherwise come later in the
  // order.
  gameObject.SetAsLastSibling();
}

}  // namespace orbit
