#pragma once

#include "orbit/platform/services/Host.hpp"

namespace orbit {

class DataUtil;
class LEventDispatcher;
class NetManager;
class PlayerManager;
class PlayerRelationMgr;
class RankingUpMgr;
class UIManager;

// What the profile, ranking and social screens share: the screen manager, the host, the tables,
// the message layer and the managers they read. The runtime makes one after the managers.
struct ScreenContext {
  UIManager& ui;
  Host host;
  const DataUtil& data;
  LEventDispatcher& dispatcher;
  NetManager& net;
  const PlayerManager& player;
  PlayerRelationMgr& relations;
  RankingUpMgr& ranking;
};

}  // namespace orbit
