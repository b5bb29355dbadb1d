#pragma once

#include <cstdint>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/TabItem.hpp"
#include "orbit/ui/base/TabPanel.hpp"

namespace orbit {

class UIBlackList;
class UIFansList;
class UIFollowList;
class UIMatchList;
class UIReCommendList;
class UISearchFriend;

// The social hub: six pages (follows, fans, match partners, black list, recommendations,
// search), the first four with a count on their toggle. The current tab survives closing and
// reopening the hub.
class UISocial final : public TabPanel {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Social";
  static constexpr int kTabs = 6;

  // The page controllers, made after the hub, so selecting the tab already shown reloads it.
  struct Pages {
    UIFollowList& follows;
    UIFansList& fans;
    UIMatchList& match;
    UIBlackList& blacks;
    UIReCommendList& recommend;
    UISearchFriend& search;
  };

  UISocial(const ScreenContext& context, Pages pages);

  void Create() override;
  void Reset() override;
  // The tab the user left the hub on stays current.
  void OnHide() override;
  // Makes the position current: opens the hub on it, or shows the open hub on that page.
  void SwitchToggle(uint32_t position);
  void UpCountInfo();
  uint32_t CurrentTab() const { return current_; }
  void onCloseClick() { Close(); }

  gui::Text followCount, fansCount, matchCount, blackCount;

 private:
  // The page at a tab position (1 to kTabs).
  UIBase& PageAt(uint32_t position) const;

  const ScreenContext& context_;
  Pages pages_;
  uint32_t current_ = 1;
  Layout<UISocial> layout_;  // made at the first Create
};

struct FollowTab final : TabItem {
  explicit FollowTab(UIManager& ui) : TabItem(ui, "Follow", "FollowToggle") {}
};
struct FansTab final : TabItem {
  explicit FansTab(UIManager& ui) : TabItem(ui, "Fans", "FansToggle") {}
};
struct MatchTab final : TabItem {
  explicit MatchTab(UIManager& ui) : TabItem(ui, "Match", "MatchToggle") {}
};
struct BlackListTab final : TabItem {
  explicit BlackListTab(UIManager& ui) : TabItem(ui, "BlackList", "BlackListToggle") {}
};
struct RecommendTab final : TabItem {
  explicit RecommendTab(UIManager& ui) : TabItem(ui, "Recommend", "RecommendToggle") {}
};
struct SearchTab final : TabItem {
  explicit SearchTab(UIManager& ui) : TabItem(ui, "Search", "SearchToggle") {}
};

}  // namespace orbit
