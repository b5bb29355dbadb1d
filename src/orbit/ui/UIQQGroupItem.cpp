#include "orbit/ui/UIQQGroupItem.hpp"

#include "orbit/ui/UIQQGroup.hpp"

namespace orbit {

void UIQQGroupItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<UIQQGroupItem> layout{
      {"Text", {Bind(&UIQQGroupItem::title, "Title"), Bind(&UIQQGroupItem::numberText, "Number")}},
      {"Button", {Listen("", &UIQQGroupItem::onClickCopy)}},
  };
  Init(layout);
}

void UIQQGroupItem::setData(const CommunityGroup& group) {
  // Kept because the press comes after this call has returned.
  number = group.number;
  title.SetText(group.name);
  numberText.SetText(group.number);
}

void UIQQGroupItem::onClickCopy() {
  screen_.Copy(number);
}

}  // namespace orbit
