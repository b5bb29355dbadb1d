#pragma once

#include "orbit/config/DataUtil.hpp"
#include "orbit/config/ServerError.hpp"
#include "orbit/data/HeadIconManager.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/MissileCountMgr.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RandomNameMgr.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/data/ToolTipsMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Host.hpp"
#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/ui/UILanguageSwitch.hpp"
#include "orbit/ui/UIMenuMain.hpp"
#include "orbit/ui/UINotice.hpp"
#include "orbit/ui/UIQQGroup.hpp"
#include "orbit/ui/UIRankingUp.hpp"
#include "orbit/ui/UISelfAssiMilate.hpp"
#include "orbit/ui/UISetting.hpp"
#include "orbit/ui/UISharePanel.hpp"
#include "orbit/ui/UITopup.hpp"
#include "orbit/ui/UIVersusGameResult.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/ui/chat/UIChatPanel.hpp"
#include "orbit/ui/guide/UIGuide.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/LocalData.hpp"

namespace orbit {

// The composition root. Members are declared in load order, so construction is the start-up
// sequence and destruction its reverse. Nothing is global: two runtimes share no state.
class Runtime final : public InboundSink {
 public:
  explicit Runtime(Host host);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Host entry points.
  bool NetworkDispatch(uint16_t id, BinaryReader& reader);
  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override;
  // Logs through the host's green log and builds the galaxy index.
  void GameStart();
  void GameEnd();

  Host host;
  LocalData localData;
  LEventDispatcher dispatcher;
  NetManager net;
  DataUtil dataUtil;        // the design tables' lookups; splits the shop goods
  ServerError serverError;  // result texts, in the language at start-up
  // The managers, in load order; each subscribes while it is constructed.
  PlayerManager playerManager;
  // The relation manager joins here, between the player manager and the inventory.
  ItemManager itemManager;
  RankingUpMgr rankingUpMgr;
  ToolTipsMgr toolTipsMgr;
  RandomNameMgr randomNameMgr;
  MissileCountMgr missileCountMgr;
  SkinManager skinManager;
  HeadIconManager headIconManager;
  UIManager ui;  // the screen framework; screen controllers follow, registered by screen id
  UIChatPanel gUIChatPanel;  // loaded by the main menu's module, before it
  UIMenuMain gUIMenuMain;
  UISetting gUISetting;
  UIRankingUp gUIRankingUp;
  UIGuide gUIGuide;
  UISelfAssiMilate gUISelfAssiMilate;
  UIVersusGameResult gUIVersusGameResult;
  UISharePanel gUISharePanel;
  UINotice gUINotice;
  UILanguageSwitch gUILanguageSwitch;
  UIQQGroup gUIQQGroup;
  UITopup gUITopup;
};

}  // namespace orbit
