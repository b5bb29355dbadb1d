/*
 * Fills a list row with a player's name and head and keeps a copy of the entry, so that a later
 * press can hand that player to the owning screen.
 */
#include "orbit/ui/others/RelationDataItem.hpp"

#include "orbit/ui/others/UIPlayerRelationData.hpp"

namespace orbit {

void RelationDataItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<RelationDataItem> layout{
      {"Text", {Bind(&RelationDataItem::name, "Name")}},
      {"Image", {Bind(&RelationDataItem::headImage, "Head")}},
      {"Widget", {Bind(&RelationDataItem::like, "Like")}},
      {"Button", {Listen("", &RelationDataItem::onClick)}},
  };
  Init(layout);
  // Wraps the image that Init has just bound, so it has to come after it.
  head = UIHeadIcon(headImage);
}

void RelationDataItem::setData(const RelationEntry& entry) {
  entry_ = entry;
  like.SetActive(false);
  name.SetText(entry.ubase.name);
  head.Show(screen_.Context().data, entry.ubase.headID);
}

void RelationDataItem::onClick() {
  screen_.OpenAccount(entry_);
}

}  // namespace orbit
