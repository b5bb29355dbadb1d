/*
 * Builds the whole client object graph from one Host and connects it to the game's start, end and
 * incoming messages. The constructor hands each manager and screen references to its peers and to
 * the host services it uses, then registers a set of screens with ui. Incoming bytes go through
 * OnInbound to the member NetworkDispatch and on to the free function of that name, which works on
 * net. The parts refer to one another directly, so they share the lifetime of this object.
 */
#include "orbit/Runtime.hpp"

namespace orbit {

// C++ builds members in the order the class declares them, not in the order listed here. host has
// to come first, as the other initializers read their services from it, and host.preferences must
// not be null because it is dereferenced at once. Some parts are passed members listed after them:
// itemManager takes skinManager, socialScreens takes several screens, screenOpener takes the
// address of ui. A constructor given such a member may keep the reference or pointer but must not
// use it yet. Check this when adding a dependency or moving a member.
Runtime::Runtime(Host h)
    : host(h),
      localData(*host.preferences, host.log),
      dispatcher(host.log),
      net(dispatcher, host.transport, host.log),
      texts(host.log, host.language),
      dataUtil(host.log),
      serverError(texts),
      screenOpener(&ui),
      socialScreens(gUIOtherAccountInfo, gUIRankingList, gUISocial, gUIFollowList, gUIBlackList),
      shopScreen(&gUIShop),
      playerManager(dispatcher, dataUtil, texts, screenOpener,
                    {.log = host.log,
                     .events = host.events,
                     .floatTextMgr = host.floatTextMgr,
                     .hudTextMgr = host.hudTextMgr,
                     .player = host.player,
                     .entityManager = host.entityManager}),
      playerRelationMgr(
          dispatcher, net, texts, playerManager, socialScreens,
          {.floatTextMgr = host.floatTextMgr, .log = host.log, .loginData = host.loginData}),
      itemManager(dispatcher, dataUtil, skinManager),
      rankingUpMgr(dataUtil, playerManager),
      toolTipsMgr(texts, host.clock),
      randomNameMgr(host.clock),
      skinManager(dispatcher, dataUtil, texts, playerManager, itemManager, serverError, shopScreen,
                  {.floatTextMgr = host.floatTextMgr, .log = host.log}),
      headIconManager(net, texts, {.floatTextMgr = host.floatTextMgr}),
      ui({.gui = host.gui, .log = host.log, .events = host.events}, texts),
      screens{ui,
              {.log = host.log,
               .gui = host.gui,
               .floatTextMgr = host.floatTextMgr,
               .mobile = host.mobile,
               .screenMask = host.screenMask},
              dataUtil,
              texts,
              dispatcher,
              net,
              playerManager,
              playerRelationMgr,
              rankingUpMgr},
      gUIChatPanel(ui),
      gUIMenuMain(ui, dispatcher, dataUtil, texts, playerManager, rankingUpMgr, randomNameMgr,
                  {gUINotice, gUIGuide, gUIChatPanel, gUISkinOccupyDisplay},
                  {.log = host.log, .gui = host.gui, .clientConfig = host.clientConfig}),
      gUIRankingList(screens, gUIOtherPlayerInfo),
      gUISetting(ui, texts, {.log = host.log, .clientConfig = host.clientConfig}),
      gUIRankingUp(ui, dataUtil, texts, playerManager, skinManager, gUIVersusGameResult,
                   gUISkinInfo, {.log = host.log, .gameMgr = host.gameMgr, .player = host.player}),
      gUIPlayerInfo(screens, gUITipsDesc),
      gUIPlayerAttr(screens, gUITipsDesc, gUISkinInfo),
      gUIRecordInfo(ui),
      gUIPlayerHeadList(ui, dispatcher, dataUtil, playerManager, headIconManager),
      gUIAccountInfo(ui),
      gUIGuide(ui, playerManager, localData),
      gUITipsDesc(ui),
      gUISelfAssiMilate(ui, texts, playerManager, rankingUpMgr, gUIVersusGameResult,
                        {.gameMgr = host.gameMgr}),
      gUIVersusGameResult(ui, dataUtil, texts, playerManager, rankingUpMgr,
                          {.gameMgr = host.gameMgr, .player = host.player, .uiUtil = host.uiUtil}),
      gUIShopBuy(ui, dispatcher, net, dataUtil, texts, playerManager, skinManager, gUIShop,
                 {.floatTextMgr = host.floatTextMgr, .gui = host.gui}),
      gUISkinInfo(ui, dispatcher, net, dataUtil, texts, playerManager, itemManager, gUITipsDesc,
                  gUIShop, gUISkinReset,
                  {.log = host.log, .floatTextMgr = host.floatTextMgr, .gui = host.gui}),
      gUISkinReset(ui, dispatcher, net, dataUtil, texts, playerManager, itemManager,
                   {.log = host.log, .hudTextMgr = host.hudTextMgr}),
      gUIShop(ui, dispatcher, dataUtil, texts, playerManager, itemManager, skinManager, gUISkinInfo,
              gUIShopBuy),
      gUISharePanel(ui, dispatcher, net, playerManager,
                    {.clientConfig = host.clientConfig, .shareUtil = host.shareUtil}),
      gUINotice(ui, {.globals = host.globals}),
      gUILanguageSwitch(
          ui, texts,
          {.language = host.language, .clientConfig = host.clientConfig, .gui = host.gui}),
      gUIQQGroup(ui, {.clientConfig = host.clientConfig, .mobile = host.mobile}),
      gUITopup(ui, texts, dispatcher, playerManager, {.log = host.log, .mobile = host.mobile}),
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
      gUISkinOccupyDisplay(ui, dataUtil, texts, playerManager, gUISkinInfo, {.gui = host.gui}),
      gUISkinLock(ui, dataUtil, gUISkinOccupyDisplay, {.gui = host.gui}),
      gUIExpressionList(ui, dataUtil, host.expressionMgr) {
  // Registration waits for the constructor body, when every member is fully built. The element
  // type is spelled out because the addresses have different types, from which no common list type
  // can be deduced; a screen added here must derive from UIBase. Screens not in the list, such as
  // gUIShop and gUISocial, are not registered by this loop.
  for (UIBase* screen : std::initializer_list<UIBase*>{
           &gUIChatPanel, &gUIMenuMain, &gUISetting, &gUIRankingUp, &gUIGuide, &gUISelfAssiMilate,
           &gUIVersusGameResult, &gUISharePanel, &gUINotice, &gUILanguageSwitch, &gUIQQGroup,
           &gUITopup}) {
    ui.Register(*screen);
  }
}

// SplitGalaxyData works on the dataUtil shared by the managers and screens, so its effect is seen
// by all that were given it.
void Runtime::GameStart() {
  host.debuger.LogGreen("GameStart");
  dataUtil.SplitGalaxyData();
}

// Only logs. The managers and screens keep their state and live on until the Runtime is destroyed.
void Runtime::GameEnd() {
  host.debuger.LogGreen("GameEnd");
}

// The qualification is needed: inside the class the plain name finds this two-argument member,
// which hides the free function. The reader is passed by reference, so the caller's read position
// moves with what is consumed.
bool Runtime::NetworkDispatch(uint16_t id, BinaryReader& reader) {
  return orbit::NetworkDispatch(net, id, reader);
}

// The channel is ignored, so a message is told apart by its id alone, and the dispatch result is
// not passed on. The reader is local to this call: code reached from here must not keep a
// reference to it, and whatever is needed later has to be copied out.
void Runtime::OnInbound(Channel, uint16_t id, std::span<const uint8_t> body) {
  BinaryReader reader(body);
  NetworkDispatch(id, reader);
}

}  // namespace orbit
