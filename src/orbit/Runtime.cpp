#include "orbit/Runtime.hpp"

namespace orbit {

Runtime::Runtime(Host h)
    : host(h),
      localData(*host.preferences, host.log),
      dispatcher(host.log),
      net(dispatcher, host.transport, host.log),
      dataUtil(host.log, host.language),
      serverError(dataUtil),
      screenOpener(&ui),
      socialScreens(gUIOtherAccountInfo, gUIRankingList, gUISocial, gUIFollowList, gUIBlackList),
      playerManager(dispatcher, dataUtil, screenOpener,
                    {.log = host.log,
                     .events = host.events,
                     .floatTextMgr = host.floatTextMgr,
                     .hudTextMgr = host.hudTextMgr,
                     .player = host.player,
                     .entityManager = host.entityManager}),
      playerRelationMgr(
          dispatcher, net, dataUtil, playerManager, socialScreens,
          {.floatTextMgr = host.floatTextMgr, .log = host.log, .loginData = host.loginData}),
      itemManager(dispatcher, dataUtil),
      rankingUpMgr(dataUtil, playerManager),
      toolTipsMgr(dataUtil, host.clock),
      randomNameMgr(host.clock),
      skinManager(dispatcher, dataUtil, playerManager, itemManager, serverError,
                  {.floatTextMgr = host.floatTextMgr, .log = host.log}),
      headIconManager(net, dataUtil, {.floatTextMgr = host.floatTextMgr}),
      ui({.gui = host.gui, .log = host.log, .events = host.events}, dataUtil),
      screens{ui,
              {.log = host.log,
               .gui = host.gui,
               .floatTextMgr = host.floatTextMgr,
               .mobile = host.mobile,
               .screenMask = host.screenMask},
              dataUtil,
              dispatcher,
              net,
              playerManager,
              playerRelationMgr,
              rankingUpMgr},
      gUIChatPanel(ui),
      gUIMenuMain(ui, dispatcher, dataUtil, playerManager, rankingUpMgr, randomNameMgr,
                  {gUINotice, gUIGuide, gUIChatPanel, gUISkinOccupyDisplay},
                  {.log = host.log, .gui = host.gui, .clientConfig = host.clientConfig}),
      gUIRankingList(screens, gUIOtherPlayerInfo),
      gUISetting(ui, dataUtil, {.log = host.log, .clientConfig = host.clientConfig}),
      gUIRankingUp(ui, dataUtil, playerManager, skinManager, gUIVersusGameResult, gUISkinInfo,
                   {.log = host.log, .gameMgr = host.gameMgr, .player = host.player}),
      gUIPlayerInfo(screens, gUITipsDesc),
      gUIPlayerAttr(screens, gUITipsDesc, gUISkinInfo),
      gUIRecordInfo(ui),
      gUIPlayerHeadList(ui, dispatcher, dataUtil, playerManager, headIconManager),
      gUIAccountInfo(ui),
      gUIGuide(ui, playerManager, localData),
      gUITipsDesc(ui),
      gUISelfAssiMilate(ui, dataUtil, playerManager, rankingUpMgr, gUIVersusGameResult,
                        {.gameMgr = host.gameMgr}),
      gUIVersusGameResult(ui, dataUtil, playerManager, rankingUpMgr,
                          {.gameMgr = host.gameMgr, .player = host.player, .uiUtil = host.uiUtil}),
      gUIShopBuy(ui, dispatcher, net, dataUtil, playerManager, skinManager, gUIShop,
                 {.floatTextMgr = host.floatTextMgr, .gui = host.gui}),
      gUISkinInfo(ui, dispatcher, net, dataUtil, playerManager, itemManager, gUITipsDesc, gUIShop,
                  gUISkinReset,
                  {.log = host.log, .floatTextMgr = host.floatTextMgr, .gui = host.gui}),
      gUISkinReset(ui, dispatcher, net, dataUtil, playerManager, itemManager,
                   {.log = host.log, .hudTextMgr = host.hudTextMgr}),
      gUIShop(ui, dispatcher, dataUtil, playerManager, itemManager, skinManager, gUISkinInfo,
              gUIShopBuy),
      gUISharePanel(ui, dispatcher, net, playerManager,
                    {.clientConfig = host.clientConfig, .shareUtil = host.shareUtil}),
      gUINotice(ui, {.globals = host.globals}),
      gUILanguageSwitch(
          ui, dataUtil,
          {.language = host.language, .clientConfig = host.clientConfig, .gui = host.gui}),
      gUIQQGroup(ui, {.clientConfig = host.clientConfig, .mobile = host.mobile}),
      gUITopup(ui, dataUtil, dispatcher, playerManager, {.log = host.log, .mobile = host.mobile}),
      gUISocial(screens, {gUIFollowList, gUIFansList, gUIMatchList, gUIBlackList, gUIReCommendList,
                          gUISearchFriend}),
      gUIFollowList(screens, gUIOtherPlayerInfo),
      gUIFansList(screens, gUIOtherPlayerInfo),
      gUIMatchList(ui),
      gUIBlackList(screens, gUIOtherPlayerInfo),
      gUIReCommendList(screens),
      gUISearchFriend(screens),
      gUIPlayerRelationData(screens, gUIOtherPlayerInfo),
      gUIOtherAccountInfo(ui),
      gUIOtherPlayerInfo(screens),
      gUISkinOccupyDisplay(ui, dataUtil, playerManager, gUISkinInfo, {.gui = host.gui}),
      gUISkinLock(ui, dataUtil, gUISkinOccupyDisplay, {.gui = host.gui}),
      gUIExpressionList(ui, dataUtil, host.expressionMgr) {
  for (UIBase* screen : std::initializer_list<UIBase*>{
           &gUIChatPanel, &gUIMenuMain, &gUISetting, &gUIRankingUp, &gUIGuide, &gUISelfAssiMilate,
           &gUIVersusGameResult, &gUISharePanel, &gUINotice, &gUILanguageSwitch, &gUIQQGroup,
           &gUITopup}) {
    ui.Register(*screen);
  }
}

void Runtime::GameStart() {
  host.debuger.LogGreen("GameStart");
  dataUtil.SplitGalaxyData();
}

void Runtime::GameEnd() {
  host.debuger.LogGreen("GameEnd");
}

bool Runtime::NetworkDispatch(uint16_t id, BinaryReader& reader) {
  return orbit::NetworkDispatch(net, id, reader);
}

void Runtime::OnInbound(Channel, uint16_t id, std::span<const uint8_t> body) {
  BinaryReader reader(body);
  NetworkDispatch(id, reader);
}

}  // namespace orbit
