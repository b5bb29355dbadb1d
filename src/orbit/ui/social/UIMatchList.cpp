/*
 * Registers the match page under the hub's screen id; once Create has bound the widgets, each
 * Reset hands the list a zero-length array and switches the empty-state widget on.
 */
#include "orbit/ui/social/UIMatchList.hpp"

#include <array>

#include "orbit/ui/social/MatchListItem.hpp"
#include "orbit/ui/social/UISocial.hpp"

namespace orbit {

UIMatchList::UIMatchList(UIManager& manager) : UIBase(manager) {
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

void UIMatchList::Create() {
  Init(Layout<UIMatchList>{
      {"List", {Bind(&UIMatchList::list, "List", ItemClass<MatchListItem>())}},
      {"Widget", {Bind(&UIMatchList::none, "MatchNone")}},
  });
}

void UIMatchList::Reset() {
  list.update(std::array<const int*, 0>{});
  none.SetActive(true);
}

}  // namespace orbit
