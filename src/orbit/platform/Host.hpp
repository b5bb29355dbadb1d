#pragma once

#include "orbit/platform/ClientConfig.hpp"
#include "orbit/platform/Clock.hpp"
#include "orbit/platform/EntityManager.hpp"
#include "orbit/platform/ExpressionMgr.hpp"
#include "orbit/platform/GameMgr.hpp"
#include "orbit/platform/Globals.hpp"
#include "orbit/platform/HostEventDispatcher.hpp"
#include "orbit/platform/HostTransport.hpp"
#include "orbit/platform/LanguageMgr.hpp"
#include "orbit/platform/LoginData.hpp"
#include "orbit/platform/NoticeTextMgr.hpp"
#include "orbit/platform/PlayerModel.hpp"
#include "orbit/platform/PreferenceStore.hpp"
#include "orbit/platform/SampleDebuger.hpp"
#include "orbit/platform/ScreenMask.hpp"
#include "orbit/platform/ShareUtil.hpp"
#include "orbit/platform/TesselMobileManager.hpp"
#include "orbit/platform/UGuiManager.hpp"
#include "orbit/platform/UIUtil.hpp"

namespace orbit {

class Log;

// What the host lends the script layer: its services, by reference. A real engine port fills
// this with its own implementations; tests and the lobby shell use HeadlessHost.
struct Host {
  Log& log;
  const Clock& clock;  // GameTime.GetNowMsecond
  HostTransport& transport;
  LanguageMgr& language;
  PreferenceStore& preferences;
  NoticeTextMgr& floatTextMgr;  // FloatTextMgr: floating notices
  NoticeTextMgr& hudTextMgr;    // UHUDTextMgr: match overlay notices
  GameMgr& gameMgr;
  PlayerModel& player;  // PlayerModel.Player
  EntityManager& entityManager;
  HostEventDispatcher& events;  // the host's EventDispatcher
  ClientConfig& clientConfig;
  LoginData& loginData;
  TesselMobileManager& mobile;  // TesselMobileManager
  ExpressionMgr& expressionMgr;
  ShareUtil& shareUtil;
  ScreenMask& screenMask;
  UIUtil& uiUtil;
  SampleDebuger& debuger;  // SampleDebuger
  const Globals& globals;
  UGuiManager& gui;  // UGuiManager: screens, listeners, dialogs, sprites
};

}  // namespace orbit
