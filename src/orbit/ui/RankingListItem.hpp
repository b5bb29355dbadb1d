/*
 * Declares a ranking row that owns its tier and head views and binds the rest of its widgets by
 * name.
 */
#pragma once

#include <cstdint>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"

namespace orbit {

class UIRankingList;

// One ranked player of the ranking list.
class RankingListItem final : public ListViewItemOf<stRankAvatarInfo, UIRankingList> {
 public:
  using ListViewItemOf<stRankAvatarInfo, UIRankingList>::ListViewItemOf;

  void createUI() override;
  void setData(const stRankAvatarInfo& info) override;
  void onItemBtnClick();

  gui::Text rank, name, cup, week;
  UIImage bg, headImage;
  gui::GameObject tierObject;
  RankView tier;
  UIHeadIcon head;
  // Stays 0 until setData runs; a press reports whichever player was set last, so it must change
  // together with the texts.
  uint64_t playerId = 0;
};

}  // namespace orbit
