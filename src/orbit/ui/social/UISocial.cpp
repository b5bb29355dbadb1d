#include "orbit/ui/social/UISocial.hpp"

#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISocial::UISocial(const ScreenContext& context)
    : TabPanel(context.ui, kScreenId), context_(context) {
  ui.Register(*this);
}

void UISocial::Create() {
  Init(Layout<UISocial>{
      {"Text",
       {Bind(&UISocial::followCount, "FollowToggle|Count"),
        Bind(&UISocial::fansCount, "FansToggle|Count"),
        Bind(&UISocial::matchCount, "MatchToggle|Count"),
        Bind(&UISocial::blackCount, "BlackListToggle|Count")}},
      {"Button", {Listen("CloseButton", &UISocial::onCloseClick)}},
  });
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
  if (position < 1 || position > kTabs) return;
  current_ = position;
  if (IsNil(gameObject)) {
    Open();  // binding selects the current tab
    return;
  }
  bool wasShown = gameObject.ActiveSelf();
  bool alreadyOn = tabList[position - 1]->toggle.IsOn();
  Open();
  UpCountInfo();
  Select(static_cast<int>(position));
  // The page already on screen gets no new showing: reload it here.
  if (wasShown && alreadyOn && pages_[position - 1] != nullptr) pages_[position - 1]->Reset();
}

void UISocial::UpCountInfo() {
  if (IsNil(gameObject)) return;
  const LBasePersion& self = context_.relations.GetSelfRelationInfo();
  followCount.SetText(FormatNumber(self.concerneds));
  fansCount.SetText(FormatNumber(self.fans));
  matchCount.SetText("0");
  blackCount.SetText(FormatNumber(self.blacks));
}

}  // namespace orbit
