#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/GameMgr.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UITimer.hpp"

namespace orbit {

class DataUtil;
class PlayerManager;
class UISkinInfo;
class SkinManager;
class Texts;
class UIVersusGameResult;
struct RankCupRow;

// The first screen after a match: animates the trophies along the tier's bar (across tier
// boundaries) and the experience along the level bar (across level-ups) on the host's two
// timers, shows the outcome or placement, the stars earned and the next skin a level unlocks.
// Closing it opens the match result.
class UIRankingUp final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Rank_up";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    GameMgr& gameMgr;
    PlayerModel& player;
  };

  UIRankingUp(UIManager& ui, const DataUtil& data, const Texts& texts, const PlayerManager& player,
              const SkinManager& skins, const UIVersusGameResult& result, UISkinInfo& skinDetails,
              Services host);

  void Create() override;
  void Reset() override;
  // Closes this screen and opens the match result.
  void Close() override;

  void updateCupCallback(float progress);
  void endUpdateCupCallback();
  void updateExpCallback(float progress);
  void endUpdateExpCallback();
  void EquipTip();

  gui::Text resultText;
  UIText tierName;
  gui::Text cupNumText;
  gui::Text cupChangeText;
  UIText rankChangeText;
  UIImage tierIcon;
  UIImage cupBeforeBar;
  UIImage cupGainBar;
  gui::GameObject starGroup;
  std::array<UIImage, 5> stars;
  std::array<gui::GameObject, 5> starAnims;
  gui::GameObject badge;
  UITimer cupTimer;
  gui::Text levelText;
  gui::Text expText;
  gui::Text expGainText;
  UIText levelChangeText;
  UIImage expBeforeBar;
  UIImage expGainBar;
  gui::GameObject levelUpFlash;
  UITimer expTimer;
  gui::GameObject tipPanel;
  UIImage tipIcon;
  gui::Text tipText;
  gui::Text starsEarnedText;
  gui::GameObject hint;
  gui::GameObject confirmButton;

 private:
  void UpdateInfo();
  void TrophyPart();
  void ExperiencePart();
  void ShowStars(const RankCupRow& tier);
  void TierUp(int32_t tier);
  void ShowLevelInfo();
  void ShowTip(int mode);
  const RankCupRow* Tier(int64_t tier) const;

  const DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  const SkinManager& skins_;
  const UIVersusGameResult& result_;
  Services host_;
  UISkinInfo& skinDetails_;
  std::array<std::string, 3> rankTxt_;  // tier change -1, 0, +1
  std::string levelUpTxt_;

  // The animation, from one showing to the next.
  MatchSummary summary_;  // an absent summary counts as a match that changed nothing
  double cupsBefore_ = 0;
  int32_t animTier_ = 0;
  uint32_t animLevel_ = 0;
  double levelExp_ = 0;  // the animated level's need; 0 at the top level and past the table
  double expStart_ = 0;
  double expToAdd_ = 0;
  int32_t tipEquipId_ = 0;
  int tipKind_ = 0;
};

}  // namespace orbit
