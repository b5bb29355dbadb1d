#include "orbit/ui/UIExpressionItem.hpp"

#include "orbit/ui/UIExpressionList.hpp"

namespace orbit {

void UIExpressionItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<UIExpressionItem> layout{
      {"Image", {Bind(&UIExpressionItem::icon, "Icon")}},
      {"Text", {Bind(&UIExpressionItem::tips, "Tips")}},
      {"Button", {Listen("", &UIExpressionItem::ClickEvent)}}};
  Init(layout);
}

void UIExpressionItem::setData(const ExpressionRow& row) {
  icon.SetSprite(row.iconPath, row.icon);
  tips.SetText(helper->Texts().GetText(row.Tips));
}

void UIExpressionItem::ClickEvent() {
  screen_.Choose(index);
}

}  // namespace orbit
