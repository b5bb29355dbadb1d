#pragma once

#include "orbit/data/RelationScreens.hpp"

namespace orbit {

class UIBlackList;
class UIFollowList;
class UIOtherAccountInfo;
class UIRankingList;
class UISocial;

// The social screens as the relation manager drives them. A runtime member made before the
// manager, which gets it at construction; it holds the screens, made after both, by their own
// classes and calls them only when a relation result arrives.
class SocialScreens final : public RelationScreens {
 public:
  SocialScreens(UIOtherAccountInfo& otherAccount, UIRankingList& ranking, UISocial& social,
                UIFollowList& follows, UIBlackList& blacks);
  SocialScreens(const SocialScreens&) = delete;
  SocialScreens& operator=(const SocialScreens&) = delete;

  void HideOtherAccount() override;
  void CloseRankingList() override;
  void SwitchSocialTab(uint32_t position) override;
  void UpdateSocialCounts() override;
  void ReloadFollowList() override;
  void ReloadBlackList() override;

 private:
  UIOtherAccountInfo& otherAccount_;
  UIRankingList& ranking_;
  UISocial& social_;
  UIFollowList& follows_;
  UIBlackList& blacks_;
};

}  // namespace orbit
