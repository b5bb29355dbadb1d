#pragma once

#include <cstdint>

namespace orbit {

// The social screens as the relation manager drives them after a relation result. The social
// screens implement it and the runtime attaches it once they exist; until then the results
// change counts and show notices only.
class RelationScreens {
 public:
  virtual ~RelationScreens() = default;
  // The other player's account screen, when its tree is live: hidden.
  virtual void HideOtherAccount() = 0;
  // The ranking list, when its tree is live: closed.
  virtual void CloseRankingList() = 0;
  // The social hub: opened on the tab at that position, or brought to it.
  virtual void SwitchSocialTab(uint32_t position) = 0;
  // The social hub's counts, when its tree is live.
  virtual void UpdateSocialCounts() = 0;
  // The follow and black lists: reloaded from page 0.
  virtual void ReloadFollowList() = 0;
  virtual void ReloadBlackList() = 0;
};

}  // namespace orbit
