#pragma once

#include "orbit/ui/social/RelationPageList.hpp"

namespace orbit {

// The social hub's page of the user's black list.
class UIBlackList final : public RelationPageList {
 public:
  static constexpr const char* kPagePath = "BlackList";

  UIBlackList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo);

  // Reloads page 0 (after a removal from the black list).
  void ResetInfo() { RequestRelation(0); }
};

}  // namespace orbit
