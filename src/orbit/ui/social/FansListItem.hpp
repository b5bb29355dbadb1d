#pragma once

#include "orbit/ui/social/RelationListItem.hpp"

namespace orbit {

// A fan: "ChatButton" answers that chat is not open yet.
class FansListItem final : public RelationListItem {
 public:
  using RelationListItem::RelationListItem;

  void createUI() override;
  void onChatClick();
};

}  // namespace orbit
