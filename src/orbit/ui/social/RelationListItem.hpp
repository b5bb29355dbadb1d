#pragma once

#include <cstdint>

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"
#include "orbit/ui/social/RelationPageList.hpp"

namespace orbit {

// What the rows of the follow, fans and black lists share: name, rank tier, online state,
// status text and head icon; pressing the row's background opens that player's account.
class RelationListItem : public ListViewItemOf<RelationEntry, RelationPageList> {
 public:
  using ListViewItemOf<RelationEntry, RelationPageList>::ListViewItemOf;

  void createUI() override;
  void setData(const RelationEntry& entry) override;
  void onBgClick();

  RelationPageList& List() const { return screen_; }

  gui::Text name, online, status;
  UIImage headImage;
  gui::GameObject tierObject;
  RankView tier;
  UIHeadIcon head;
  uint64_t playerId = 0;
};

}  // namespace orbit
