/*
 * Keeps the hub's current tab, counts and page reloads in step. Create binds the widgets, builds
 * the tabs and selects current_; OnHide reads the toggles back into current_, and SwitchToggle
 * sets it from outside, opening the hub when needed. PageAt and the tab types given to
 * TabPanel::Create use the same order, so a change to one needs the same change to the other.
 */
#include "orbit/ui/social/UISocial.hpp"

#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/ui/social/UIBlackList.hpp"
#include "orbit/ui/social/UIFansList.hpp"
#include "orbit/ui/social/UIFollowList.hpp"
#include "orbit/ui/social/UIMatchList.hpp"
#include "orbit/ui/social/UIReCommendList.hpp"
#include "orbit/ui/social/UISearchFriend.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISocial::UISocial(const ScreenContext& context, Pages pages)
    : TabPanel(context.ui, kScreenId), context_(context), pages_(pages) {
  ui.Register(*this);
}

void UISocial::Create() {
  // Built at the first tree and kept: a later tree of the prefab binds without a name search.
  if (layout_.empty()) {
    layout_ = {
        {"Text",
         {Bind(&UISocial::followCount, "FollowToggle|Count"),
          Bind(&UISocial::fansCount, "FansToggle|Count"),
          Bind(&UISocial::matchCount, "MatchToggle|Count"),
          Bind(&UISocial::blackCount, "BlackListToggle|Count")}},
        {"Button", {Listen("CloseButton", &UISocial::onCloseClick)}},
    };
  }
  Init(layout_);
  TabPanel::Create<FollowTab, FansTab, MatchTab, BlackListTab, RecommendTab, SearchTab>();
  Select(static_cast<int>(current_));
}

void UISocial::Reset() {
  UpCountInfo();
}

void UISocial::OnHide() {
  for (const auto& tab : tabList) {
    if (tab->toggle.IsOn()) current_ = static_cast<uint32_t>(tab->position);
  }
}

void UISocial::SwitchToggle(uint32_t position) {
  // Positions count from 1, so 0 and 7 are ignored; this also keeps the index position - 1 below
  // within the six tabs.
  if (position < 1 || position > kTabs) return;
  current_ = position;
  if (IsNil(gameObject)) {
    Open();  // binding selects the current tab
    return;
  }
  // Both states are read before Open and Select, which can change them; afterwards a page that was
  // already showing could not be told from one just switched to.
  bool wasShown = gameObject.ActiveSelf();
  bool alreadyOn = tabList[position - 1]->toggle.IsOn();
  Open();
  UpCountInfo();
  Select(static_cast<int>(position));
  // The page already on screen gets no new showing: reload it here.
  if (wasShown && alreadyOn) PageAt(position).Reset();
}

UIBase& UISocial::PageAt(uint32_t position) const {
  switch (position) {
    case 1:
      return pages_.follows;
    case 2:
      return pages_.fans;
    case 3:
      return pages_.match;
    case 4:
      return pages_.blacks;
    case 5:
      return pages_.recommend;
    default:
      return pages_.search;
  }
}

void UISocial::UpCountInfo() {
  // Without the screen's object there are no count texts to write to, so an early call does
  // nothing.
  if (IsNil(gameObject)) return;
  const LBasePersion& self = context_.relations.GetSelfRelationInfo();
  followCount.SetText(FormatNumber(self.concerneds));
  fansCount.SetText(FormatNumber(self.fans));
  matchCount.SetText("0");
  blackCount.SetText(FormatNumber(self.blacks));
}

}  // namespace orbit
