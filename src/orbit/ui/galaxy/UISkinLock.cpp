/*
 * Finds the item a level unlocks, shows its icon and passes a click on to the occupy display.
 * CreateUI keeps the id even when no tree is bound yet, and Reset draws from it at the next
 * showing.
 */
#include "orbit/ui/galaxy/UISkinLock.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/galaxy/UISkinOccupyDisplay.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit {

UISkinLock::UISkinLock(UIManager& manager, const DataUtil& data, UISkinOccupyDisplay& display,
                       Services host)
    : UIBase(manager), data_(data), display_(display), host_(host) {
  HostHandler("ClickEvent", &UISkinLock::ClickEvent);
}

void UISkinLock::CreateUI(int64_t level) {
  int32_t id = data_.GetLockItemByLv(level);
  // Zero and negative results both become 0, which hides the panel; cast directly, -1 would turn
  // into 4294967295 and pass for an item.
  itemId_ = id > 0 ? static_cast<uint32_t>(id) : 0;
  if (IsNil(gameObject)) return;  // drawn when the panel is first shown
  gameObject.SetActive(itemId_ > 0);
  DrawIcon();
}

void UISkinLock::ClickEvent() {
  display_.CreateUI(itemId_);
}

void UISkinLock::Create() {
  Init(Layout<UISkinLock>{{"Image", {Bind(&UISkinLock::icon, "Icon")}}});
}

void UISkinLock::Reset() {
  DrawIcon();
}

void UISkinLock::DrawIcon() {
  if (itemId_ == 0) return;
  if (std::optional<EquipIcon> sprite = data_.GetIcon(itemId_)) {
    host_.gui.SetSpriteAsync(icon, sprite->iconPath, sprite->icon);
  }
}

}  // namespace orbit
