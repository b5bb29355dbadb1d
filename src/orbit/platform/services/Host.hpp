#pragma once

#include <memory>

#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/EntityManager.hpp"
#include "orbit/platform/services/ExpressionMgr.hpp"
#include "orbit/platform/services/GameMgr.hpp"
#include "orbit/platform/services/Globals.hpp"
#include "orbit/platform/services/HostEventDispatcher.hpp"
#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/platform/services/LanguageMgr.hpp"
#include "orbit/platform/services/LoginData.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"
#include "orbit/platform/services/SampleDebuger.hpp"
#include "orbit/platform/services/ScreenMask.hpp"
#include "orbit/platform/services/ShareUtil.hpp"
#include "orbit/platform/services/TesselMobileManager.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/platform/services/UIUtil.hpp"

namespace orbit {

class Log;

// What the host lends the client logic layer. A real engine port fills this with its own
// implementations; tests and the lobby shell use HeadlessHost. The services are lent by
// reference and must outlive every runtime built on them. The preference store is the one a
// host chooses at start (in memory or a file) and may replace, so it is shared: each copy of
// this bundle keeps the store it was given, and replacing the host's never frees it under a
// live runtime.
struct Host {
  Log& log;
  const Clock& clock;  // GameTime.GetNowMsecond
  HostTransport& transport;
  LanguageMgr& language;
  std::shared_ptr<PreferenceStore> preferences;  // never null
  NoticeTextMgr& floatTextMgr;                   // FloatTextMgr: floating notices
  NoticeTextMgr& hudTextMgr;                     // UHUDTextMgr: match overlay notices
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
