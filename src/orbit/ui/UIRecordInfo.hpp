#pragma once

#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// The record page of the player's profile: it exists beside the other pages but has no content,
// no tab and no behaviour.
class UIRecordInfo final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Record";
  explicit UIRecordInfo(UIManager& ui);
};

}  // namespace orbit
