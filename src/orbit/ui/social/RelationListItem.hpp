#pragma once

#include <cstdint>

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

class RelationPageList;

// What the rows of the follow, fans and black lists share: name, rank tier, online state,
// status text and head icon; pressing the row's background opens that player's account.
class RelationListItem : public ListViewItemOf<RelationEntry> {
 public:
  void createUI() override;
  void setData(const RelationEntry& entry) override;
  void onBgClick();

  RelationPageList& List() const { return OwnerAs<RelationPageList>(); }

  gui::Text name, online, status;
  UIImage headImage;
  gui::GameObject tierObject;
  RankView tier;
  UIHeadIcon head;
  uint64_t playerId = 0;
};

}  // namespace orbit
