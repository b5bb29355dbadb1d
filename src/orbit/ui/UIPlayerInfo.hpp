#pragma once

#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class UITipsDesc;
struct L2CAckHeadResult;

// The information page of the player's own profile: name, id, level and experience, trophies
// with the rank tier, head icon and relation counts. Follows the player data while shown.
class UIPlayerInfo final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Information";

  // The tier tip shows in the tips bubble, made after this page.
  UIPlayerInfo(const ScreenContext& context, UITipsDesc& tips);

  void Create() override;
  void Reset() override;
  void DataRefresh();
  void OnMessage(const L2CAckHeadResult& msg);

  void onSwithAccount();
  void onRankInfoClick();
  void onPlayerIconClick();
  void onFollowBtnClick() {}
  void onFansBtnClick() {}
  void onVisitorBtnClick() {}
  void onLikeBtnClick() {}
  void onMessageBtnClick() {}

  gui::Text name, id, lv1, lv2, cup, exp, todayExp, rankName2;
  gui::Text follows, fans, visitors, messages;
  UIImage cupBar, lvBar, head;
  gui::GameObject tierObject;
  gui::Button tipAnchor;
  RankView tier;

 private:
  void Refresh();
  void RefreshHead();

  const ScreenContext& context_;
  UITipsDesc& tips_;
  Subscriptions subscriptions_;  // for the controller's life
};

}  // namespace orbit
