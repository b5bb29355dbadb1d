#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class UIExpressionList;

// A row of the expression picker: the icon and the caption.
class UIExpressionItem final : public ListViewItemOf<ExpressionRow, UIExpressionList> {
 public:
  using ListViewItemOf<ExpressionRow, UIExpressionList>::ListViewItemOf;

  void createUI() override;
  void setData(const ExpressionRow& row) override;
  void ClickEvent();

  UIImage icon;
  gui::Text tips;
};

}  // namespace orbit
