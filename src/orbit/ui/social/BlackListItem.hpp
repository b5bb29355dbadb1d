#pragma once

#include "orbit/ui/social/RelationListItem.hpp"

namespace orbit {

// A black-listed player: "RelieveButton" takes the player off the black list.
class BlackListItem final : public RelationListItem {
 public:
  using RelationListItem::RelationListItem;

  void createUI() override;
  void onRelieveClick();
};

}  // namespace orbit
