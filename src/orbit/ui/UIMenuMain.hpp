#pragma once

#include <array>

#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class DataUtil;
class LEventDispatcher;
class PlayerManager;
class RandomNameMgr;
class RankingUpMgr;
class Texts;
class UIChatPanel;
class UIGuide;
class UINotice;
class UISkinOccupyDisplay;
struct L2CAckHeadResult;

// The lobby's home screen: the player's standing, the client's version, a name field, and the
// ways to every other lobby screen. Announces the first skin a rise has unlocked.
class UIMenuMain final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_MenuMain";

  // The screens it reaches are the runtime's members; the notice and the unlock display are
  // made after the menu.
  struct Screens {
    UINotice& notice;
    UIGuide& guide;
    UIChatPanel& chat;
    UISkinOccupyDisplay& unlockDisplay;
  };

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    UGuiManager& gui;
    ClientConfig& clientConfig;
  };

  UIMenuMain(UIManager& ui, LEventDispatcher& dispatcher, const DataUtil& data, const Texts& texts,
             PlayerManager& player, RankingUpMgr& ranks, const RandomNameMgr& names,
             Screens screens, Services host);

  void RegistMessage();
  void UnRegistMessage();
  void Create() override;
  void Reset() override;

  void UpdateRankInfo();
  void onClickSetting();
  void onClickRanking();
  void onClickSocial();
  void onClickPlayerInfo();
  void onClickRandomName();
  void onClickShare();
  void help();
  void shop();
  void Chat();
  void OnHeadResult(const L2CAckHeadResult& msg);

  gui::Text cupNumText;
  UIText rankName;
  UIImage rankIcon;
  std::array<UIImage, 5> stars;
  gui::Text levelText;
  gui::Text versionText;
  gui::Text playerIdText;
  UIImage headIcon;
  gui::InputField nameInput;

 private:
  void UpdateHeadIcon();
  void AnnounceUnlock();

  LEventDispatcher& dispatcher_;
  const DataUtil& data_;
  const Texts& texts_;
  PlayerManager& player_;
  RankingUpMgr& ranks_;
  const RandomNameMgr& names_;
  Screens screens_;
  Services host_;
  Subscriptions subscriptions_;  // what RegistMessage made
};

}  // namespace orbit
