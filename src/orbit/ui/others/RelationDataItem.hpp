#pragma once

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

class UIPlayerRelationData;

// One player of the relation data screen: name and head icon; pressing the row opens that
// player's account.
class RelationDataItem final : public ListViewItemOf<RelationEntry, UIPlayerRelationData> {
 public:
  using ListViewItemOf<RelationEntry, UIPlayerRelationData>::ListViewItemOf;

  void createUI() override;
  void setData(const RelationEntry& entry) override;
  void onClick();

  gui::Text name;
  UIImage headImage;
  gui::GameObject like;
  UIHeadIcon head;

 private:
  RelationEntry entry_;  // a copy: the list it came from may be replaced meanwhile
};

}  // namespace orbit
