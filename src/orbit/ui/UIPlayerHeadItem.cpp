#include "orbit/ui/UIPlayerHeadItem.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/UIPlayerHeadList.hpp"

namespace orbit {

void UIPlayerHeadItem::createUI() {
  Init(Layout<UIPlayerHeadItem>{{"Image", {Bind(&UIPlayerHeadItem::icon, "Icon")}},
                                {"Widget", {Bind(&UIPlayerHeadItem::select, "Select")}},
                                {"Button", {Listen("", &UIPlayerHeadItem::ClickEvent)}}});
}

void UIPlayerHeadItem::setData(const HeadIconRow& row) {
  const UIPlayerHeadList& picker = screen_;
  const EquipRow* equip = picker.Data().GetEquipData(row.iconId);
  if (equip == nullptr) {
    // Nothing to show: the widgets stay as they were, and a press asks for nothing.
    headId = 0;
    return;
  }
  icon.SetSprite(equip->iconPath, equip->icon);
  headId = static_cast<uint32_t>(row.iconId);
  select.SetActive(headId == picker.CurrentHead());
}

void UIPlayerHeadItem::ClickEvent() {
  screen_.Choose(headId);
}

}  // namespace orbit
