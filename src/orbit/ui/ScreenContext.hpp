#pragma once

#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/platform/services/ScreenMask.hpp"
#include "orbit/platform/services/TesselMobileManager.hpp"
#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

class DataUtil;
class LEventDispatcher;
class NetManager;
class PlayerManager;
class PlayerRelationMgr;
class RankingUpMgr;
class Texts;
class UIManager;

// What the profile, ranking and social screens share: the screen manager, the host services
// they use, the tables, the texts, the message layer and the managers they read. The runtime makes
// one after the managers.
struct ScreenContext {
  // What of the host these screens use; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    UGuiManager& gui;
    NoticeTextMgr& floatTextMgr;
    TesselMobileManager& mobile;
    ScreenMask& screenMask;
  };

  UIManager& ui;
  Services host;
  const DataUtil& data;
  const Texts& texts;
  LEventDispatcher& dispatcher;
  NetManager& net;
  const PlayerManager& player;
  PlayerRelationMgr& relations;
  RankingUpMgr& ranking;
};

}  // namespace orbit
