#pragma once

#include <cstdint>

#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/ui/social/RelationPageList.hpp"

namespace orbit {

// The social hub's page of the players the user follows, with a row menu (remark, unfollow)
// that every reload hides.
class UIFollowList final : public RelationPageList {
 public:
  static constexpr const char* kPagePath = "Follow";

  UIFollowList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo);

  void Create() override;
  void RequestRelation(int page) override;
  // Hides the row menu and reloads page 0 (after an unfollow).
  void ResetInfo();

  void SetCurPlayerID(uint64_t id) { curPlayerId_ = id; }
  uint64_t GetCurPlayerID() const { return curPlayerId_; }
  void SetMaskState(bool shown);
  void SetMaskPos(gui::Vec3 position);
  void onMaskClick();
  void onRemarkBtnClick();
  void onCancelFollowBtnClick();

  gui::GameObject mask, maskMenu;

 private:
  uint64_t curPlayerId_ = 0;
};

}  // namespace orbit
