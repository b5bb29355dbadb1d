#pragma once

#include <cstdint>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class UIPlayerHeadList;

// A row of the head picker: the head's icon and, for the head in use, the selection ring.
class UIPlayerHeadItem final : public ListViewItemOf<HeadIconRow, UIPlayerHeadList> {
 public:
  using ListViewItemOf<HeadIconRow, UIPlayerHeadList>::ListViewItemOf;

  void createUI() override;
  void setData(const HeadIconRow& row) override;
  void ClickEvent();

  UIImage icon;
  gui::GameObject select;
  uint32_t headId = 0;  // 0 while the row shows no head
};

}  // namespace orbit
