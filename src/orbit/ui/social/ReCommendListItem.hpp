#pragma once

#include <cstdint>

#include "orbit/data/LBasePersion.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

class UIReCommendList;

// A recommended player: name, tier, head, the follow and fan counts and a follow button.
class ReCommendListItem final : public ListViewItemOf<LBasePersion, UIReCommendList> {
 public:
  using ListViewItemOf<LBasePersion, UIReCommendList>::ListViewItemOf;

  void createUI() override;
  void setData(const LBasePersion& person) override;
  void onFollowClick();

  gui::Text name, counts, tag;
  UIImage headImage;
  gui::GameObject tierObject;
  RankView tier;
  UIHeadIcon head;
  uint64_t playerId = 0;
};

}  // namespace orbit
