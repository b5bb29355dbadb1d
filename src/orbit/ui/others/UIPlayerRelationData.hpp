#pragma once

#include <cstdint>
#include <optional>

#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class UIOtherPlayerInfo;

// A simple list of the user's follows or fans (PlayerRelationMgr::GetFollowList and
// GetFansList: the last page the social hub loaded). Visitors and likes have no data source.
class UIPlayerRelationData final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_PlayerRelationData";

  UIPlayerRelationData(const ScreenContext& context, UIOtherPlayerInfo& otherInfo);

  // Stores the type (eRelationDataType) and opens the screen.
  void SetRelationType(uint32_t type);
  void Create() override;
  void Reset() override;
  void OpenAccount(const RelationEntry& entry);
  void onCloseClick() { Close(); }

  const ScreenContext& Context() const { return context_; }

  gui::Text title, empty;
  ListView list;

 private:
  const ScreenContext& context_;
  UIOtherPlayerInfo& otherInfo_;
  std::optional<uint32_t> type_;
};

}  // namespace orbit
