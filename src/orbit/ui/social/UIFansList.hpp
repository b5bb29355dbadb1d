#pragma once

#include "orbit/ui/social/RelationPageList.hpp"

namespace orbit {

// The social hub's page of the user's fans.
class UIFansList final : public RelationPageList {
 public:
  static constexpr const char* kPagePath = "Fans";

  UIFansList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo);
};

}  // namespace orbit
