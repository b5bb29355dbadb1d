#pragma once

#include "orbit/config/DataUtil.hpp"
#include "orbit/config/ServerError.hpp"
#include "orbit/data/HeadIconManager.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/MissileCountMgr.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/data/RandomNameMgr.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/data/ToolTipsMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Host.hpp"
#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/UIAccountInfo.hpp"
#include "orbit/ui/UIExpressionList.hpp"
#include "orbit/ui/UILanguageSwitch.hpp"
#include "orbit/ui/UIMenuMain.hpp"
#include "orbit/ui/UINotice.hpp"
#include "orbit/ui/UIPlayerAttr.hpp"
#include "orbit/ui/UIPlayerHeadList.hpp"
#include "orbit/ui/UIPlayerInfo.hpp"
#include "orbit/ui/UIQQGroup.hpp"
#include "orbit/ui/UIRankingList.hpp"
#include "orbit/ui/UIRankingUp.hpp"
#include "orbit/ui/UIRecordInfo.hpp"
#include "orbit/ui/UISelfAssiMilate.hpp"
#include "orbit/ui/UISetting.hpp"
#include "orbit/ui/UISharePanel.hpp"
#include "orbit/ui/UITipsDesc.hpp"
#include "orbit/ui/UITopup.hpp"
#include "orbit/ui/UIVersusGameResult.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/ui/base/UIManagerOpener.hpp"
#include "orbit/ui/chat/UIChatPanel.hpp"
#include "orbit/ui/galaxy/UISkinLock.hpp"
#include "orbit/ui/galaxy/UISkinOccupyDisplay.hpp"
#include "orbit/ui/guide/UIGuide.hpp"
#include "orbit/ui/others/UIOtherAccountInfo.hpp"
#include "orbit/ui/others/UIOtherPlayerInfo.hpp"
#include "orbit/ui/others/UIPlayerRelationData.hpp"
#include "orbit/ui/shop/ShopScreen.hpp"
#include "orbit/ui/shop/UIShop.hpp"
#include "orbit/ui/shop/UIShopBuy.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/ui/shop/UISkinReset.hpp"
#include "orbit/ui/social/SocialScreens.hpp"
#include "orbit/ui/social/UIBlackList.hpp"
#include "orbit/ui/social/UIFansList.hpp"
#include "orbit/ui/social/UIFollowList.hpp"
#include "orbit/ui/social/UIMatchList.hpp"
#include "orbit/ui/social/UIReCommendList.hpp"
#include "orbit/ui/social/UISearchFriend.hpp"
#include "orbit/ui/social/UISocial.hpp"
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

  // The one copy of the host's bundle: modules get only the services they declare, built from
  // it. Its share of the preference store keeps the store localData writes to alive.
  Host host;
  LocalData localData;
  LEventDispatcher dispatcher;
  NetManager net;
  Texts texts;              // the localised texts in the host's language
  DataUtil dataUtil;        // the design tables' lookups; splits the shop goods
  ServerError serverError;  // result texts, in the language at start-up
  // What the managers ask of the screens, made before them; each holds screens made later.
  UIManagerOpener screenOpener;  // the player manager opens the elimination screen through it
  SocialScreens socialScreens;   // the relation manager drives the social screens through it
  ShopScreen shopScreen;         // the skin manager redraws the shop through it
  // The managers, in load order; each subscribes while it is constructed.
  PlayerManager playerManager;
  PlayerRelationMgr playerRelationMgr;
  ItemManager itemManager;
  RankingUpMgr rankingUpMgr;
  ToolTipsMgr toolTipsMgr;
  RandomNameMgr randomNameMgr;
  MissileCountMgr missileCountMgr;
  SkinManager skinManager;
  HeadIconManager headIconManager;
  UIManager ui;  // the screen framework; screen controllers follow, registered by screen id
  ScreenContext screens;  // what the profile, ranking and social screens share
  // The screen controllers, in load order; each registers itself with the screen manager. A
  // screen that calls one loaded after it holds a reference to that member and uses it only
  // once the runtime is built.
  UIChatPanel gUIChatPanel;  // loaded by the main menu's module, before it
  UIMenuMain gUIMenuMain;
  UIRankingList gUIRankingList;
  UISetting gUISetting;
  UIRankingUp gUIRankingUp;
  UIPlayerInfo gUIPlayerInfo;  // the account screen's pages load first
  UIPlayerAttr gUIPlayerAttr;
  UIRecordInfo gUIRecordInfo;
  UIPlayerHeadList gUIPlayerHeadList;
  UIAccountInfo gUIAccountInfo;
  UIGuide gUIGuide;
  UITipsDesc gUITipsDesc;
  UISelfAssiMilate gUISelfAssiMilate;
  UIVersusGameResult gUIVersusGameResult;
  UIShopBuy gUIShopBuy;  // the shop loads its buy panel, the skin details and the reset panel
  UISkinInfo gUISkinInfo;
  UISkinReset gUISkinReset;
  UIShop gUIShop;
  UISharePanel gUISharePanel;
  UINotice gUINotice;
  UILanguageSwitch gUILanguageSwitch;
  UIQQGroup gUIQQGroup;
  UITopup gUITopup;
  UISocial gUISocial;
  UIFollowList gUIFollowList;
  UIFansList gUIFansList;
  UIMatchList gUIMatchList;
  UIBlackList gUIBlackList;
  UIReCommendList gUIReCommendList;
  UISearchFriend gUISearchFriend;
  UIPlayerRelationData gUIPlayerRelationData;
  UIOtherAccountInfo gUIOtherAccountInfo;
  UIOtherPlayerInfo gUIOtherPlayerInfo;
  UISkinOccupyDisplay gUISkinOccupyDisplay;  // the lock icon's unlock display
  UISkinLock gUISkinLock;
  UIExpressionList gUIExpressionList;
};

}  // namespace orbit
