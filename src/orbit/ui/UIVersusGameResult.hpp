#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/GameMgr.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/platform/services/UIUtil.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class DataUtil;
class PlayerManager;
class RankingUpMgr;
class Texts;

// The match result: the player's outcome, level, tier and trophies, and a table per team with
// its total and outcome, all read from the host's match records when it is shown.
class UIVersusGameResult final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Battle/UI_VersusGameResult";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    GameMgr& gameMgr;
    PlayerModel& player;
    UIUtil& uiUtil;
  };

  UIVersusGameResult(UIManager& ui, const DataUtil& data, const Texts& texts, PlayerManager& player,
                     const RankingUpMgr& ranks, Services host);

  void Create() override;
  void Reset() override;
  void BackBtnClick();

  // The outcome texts, resolved once at start-up; a flag outside 0 to 3 has the empty text.
  std::string_view ResultStr(int64_t flag) const;
  // "(<color=red>-12</color>)" for a loss, "(<color=green>+7</color>)" otherwise.
  static std::string CupChangeText(int32_t change);
  // The rank icon of a trophy count on an image.
  void ShowRankIcon(UIImage& image, int64_t cups) const;

  // What the rows read: the entry at a zero-based place of the list, or none; the teams' size.
  const MatchRankEntry* Entry(size_t at) const {
    return at < entries_.size() ? &entries_[at] : nullptr;
  }
  size_t TeamSize() const { return entries_.size() / 2; }
  bool IsOwn(const MatchRankEntry& entry) const;
  const DataUtil& Data() const { return data_; }

  gui::Text titleText;
  gui::Text nameText;
  gui::Text timeText;
  gui::Text levelText;
  gui::Text rankNameText;
  gui::Text cupText;
  gui::Text cupChangeText;
  gui::Text expText;
  gui::Slider levelBar;
  UIImage rankIcon;
  ListView ourList;
  ListView enemyList;
  gui::Text ourTotal;
  gui::Text enemyTotal;
  gui::Text ourResult;
  gui::Text enemyResult;

 private:
  const DataUtil& data_;
  const Texts& texts_;
  PlayerManager& player_;
  const RankingUpMgr& ranks_;
  Services host_;
  // By eMatchResult; views of the tables' texts, resolved at load.
  std::array<std::string_view, common::MatchResult_Crushed + 1> resultStr_;
  std::vector<MatchRankEntry> entries_;  // the host's list as it was at this showing
  std::vector<int> positions_;           // 1 .. the team size, what both lists show
};

}  // namespace orbit
