#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/GameMgr.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class PlayerManager;
class RankingUpMgr;
class Texts;
class UIVersusGameResult;

// The elimination screen: who took the player's side, how long it lasted, the tier and the
// trophies. The player watches on as a spectator or leaves the match.
class UISelfAssiMilate final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Battle/UI_SelfAssiMilate";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    GameMgr& gameMgr;
  };

  UISelfAssiMilate(UIManager& ui, const Texts& texts, const PlayerManager& player,
                   RankingUpMgr& ranks, const UIVersusGameResult& result, Services host);

  void Create() override;
  void Reset() override;
  void BackBtnClick();
  void seeGame();

  gui::Text messageText;
  gui::Text timeText;
  UIText rankName;
  gui::Text cupText;
  gui::Text cupChangeText;
  UIImage rankIcon;

 private:
  const Texts& texts_;
  const PlayerManager& player_;
  RankingUpMgr& ranks_;
  const UIVersusGameResult& result_;  // its trophy-change text and rank icon
  Services host_;
};

}  // namespace orbit
