#pragma once

#include "orbit/ui/social/RelationListItem.hpp"

namespace orbit {

class UIFollowList;

// A followed player: the intimacy name, an empty remark and the status "no recent activity";
// "MoreButton"
// opens the row menu at the row's "MoreObj" anchor.
class FollowListItem final : public RelationListItem {
 public:
  explicit FollowListItem(UIFollowList& follows);

  void createUI() override;
  void setData(const RelationEntry& entry) override;
  void onMoreClick();

  gui::Text intimate, remark;
  gui::GameObject moreObj;

 private:
  UIFollowList& follows_;
};

}  // namespace orbit
