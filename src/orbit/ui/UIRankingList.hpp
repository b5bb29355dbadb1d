#pragma once

#include <cstdint>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class UIOtherPlayerInfo;

// The trophy ranking. Every showing covers the screen with the wait mask and asks for the
// ranking; the answer (handled even while the list is closed) lifts the mask, is kept, and fills
// the rows and the player's own entry.
class UIRankingList final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_RankingList";

  UIRankingList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo);
  ~UIRankingList() override;
  UIRankingList(const UIRankingList&) = delete;
  UIRankingList& operator=(const UIRankingList&) = delete;

  void RegistMessage();
  void UnRegistMessage();
  void Create() override;
  void Reset() override;
  void OnMessage(const L2CAckRankListResult& answer);
  // A row was pressed: another player's row opens that player's profile.
  void OnRowClick(uint64_t playerId);
  void onCloseClick() { Close(); }

  const ScreenContext& Context() const { return context_; }

  ListView list;
  UIText cupRankText, titleRanking, titleUserName, titleDan, titleGrowth, description;
  gui::Text selfRank, selfName, selfCup, selfWeek;
  UIImage selfHead;
  gui::GameObject selfTierObject;
  RankView selfTier;

 private:
  void Draw(const L2CAckRankListResult& answer);
  void DrawSelf(const L2CAckRankListResult& answer);

  const ScreenContext& context_;
  UIOtherPlayerInfo& otherInfo_;
  // The last answer, swapped in by the network manager after each one is dispatched (no copy).
  L2CAckRankListResult last_;
  bool answered_ = false;
  Subscriptions subscriptions_;  // what RegistMessage made
};

}  // namespace orbit
