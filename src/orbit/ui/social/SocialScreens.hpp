#pragma once

#include "orbit/data/RelationScreens.hpp"

namespace orbit {

class PlayerRelationMgr;
class UIBlackList;
class UIFollowList;
class UIOtherAccountInfo;
class UIRankingList;
class UISocial;

// The social screens as the relation manager drives them: attaches itself to the manager when
// made and detaches when it goes.
class SocialScreens final : public RelationScreens {
 public:
  SocialScreens(PlayerRelationMgr& relations, UIOtherAccountInfo& otherAccount,
                UIRankingList& ranking, UISocial& social, UIFollowList& follows,
                UIBlackList& blacks);
  ~SocialScreens() override;
  SocialScreens(const SocialScreens&) = delete;
  SocialScreens& operator=(const SocialScreens&) = delete;

  void HideOtherAccount() override;
  void CloseRankingList() override;
  void SwitchSocialTab(uint32_t position) override;
  void UpdateSocialCounts() override;
  void ReloadFollowList() override;
  void ReloadBlackList() override;

 private:
  PlayerRelationMgr& relations_;
  UIOtherAccountInfo& otherAccount_;
  UIRankingList& ranking_;
  UISocial& social_;
  UIFollowList& follows_;
  UIBlackList& blacks_;
};

}  // namespace orbit
