#pragma once

#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/chat/UIChatItem.hpp"

namespace orbit {

// A contact row: the other party's bubble and the user's, each bound on its own object.
class UIChatContactItem final : public PoolItem {
 public:
  void Init() override;

  UIChatItem other;
  UIChatItem self;
};

}  // namespace orbit
