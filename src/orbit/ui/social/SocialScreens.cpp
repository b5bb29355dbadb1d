/*
 * Forwards the relation manager's calls to the social screens. The calls that close or reload a
 * screen first check that its gameObject exists, while the tab switch and the count update go
 * straight to UISocial.
 */
#include "orbit/ui/social/SocialScreens.hpp"

#include "orbit/ui/UIRankingList.hpp"
#include "orbit/ui/others/UIOtherAccountInfo.hpp"
#include "orbit/ui/social/UIBlackList.hpp"
#include "orbit/ui/social/UIFollowList.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/IsNil.hpp"

namespace orbit {

SocialScreens::SocialScreens(UIOtherAccountInfo& otherAccount, UIRankingList& ranking,
                             UISocial& social, UIFollowList& follows, UIBlackList& blacks)
    : otherAccount_(otherAccount),
      ranking_(ranking),
      social_(social),
      follows_(follows),
      blacks_(blacks) {}

void SocialScreens::HideOtherAccount() {
  // The controller exists before its screen is built, so a nil gameObject means there is nothing
  // to close.
  if (!IsNil(otherAccount_.gameObject)) otherAccount_.closeUI();
}

void SocialScreens::CloseRankingList() {
  if (!IsNil(ranking_.gameObject)) ranking_.Close();
}

void SocialScreens::SwitchSocialTab(uint32_t position) {
  social_.SwitchToggle(position);
}

void SocialScreens::UpdateSocialCounts() {
  social_.UpCountInfo();
}

// A list whose page was never built has nothing to reload; it loads when first shown.
void SocialScreens::ReloadFollowList() {
  if (!IsNil(follows_.gameObject)) follows_.ResetInfo();
}

void SocialScreens::ReloadBlackList() {
  // Starts again at page 0, whichever page was showing.
  if (!IsNil(blacks_.gameObject)) blacks_.ResetInfo();
}

}  // namespace orbit
