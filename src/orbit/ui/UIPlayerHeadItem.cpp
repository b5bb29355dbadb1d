#include "orbit/ui/UIPlayerHeadItem.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/UIPlayerHeadList.hpp"

namespace orbit {

void UIPlayerHeadItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<UIPlayerHeadItem> layout{
      {"Image", {Bind(&UIPlayerHeadItem::icon, "Icon")}},
      {"Widget", {Bind(&UIPlayerHeadItem::select, "Select")}},
      {"Button", {Listen("", &UIPlayerHeadItem::ClickEvent)}}};
  Init(layout);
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
