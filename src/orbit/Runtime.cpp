/*
 * Wires the whole client together and passes the host's calls on to it. Construction has two
 * phases: the initialiser list builds the members and hands them references to each other, then
 * the body makes the links that need finished screens. After that, inbound bytes go from OnInbound
 * through a reader to the network dispatch, while GameStart prepares the galaxy data.
 */
#include "orbit/Runtime.hpp"

namespace orbit {

// Members are built in the order the header declares them, whatever the order here. Some screens
// receive references to later members, such as gUIMenuMain to gUINotice; binding such a reference
// is fine, but a constructor must not use the object behind it. host.preferences is dereferenced
// here, so it must not be null.
Runtime::Runtime(Host h)
    : host(h),
      localData(*host.preferences, host.log),
      dispatcher(host.log),
      net(dispatcher, host.transport, host.log),
      dataUtil(host.log, host.language),
      serverError(dataUtil),
      playerManager(dispatcher, dataUtil, host),
      playerRelationMgr(dispatcher, net, dataUtil, playerManager, host),
      itemManager(dispatcher, dataUtil),
      rankingUpMgr(dataUtil, playerManager),
      toolTipsMgr(dataUtil, host.clock),
      randomNameMgr(host.clock),
      skinManager(dispatcher, dataUtil, playerManager, itemManager, serverError, host),
      headIconManager(net, dataUtil, host),
      ui(host, dataUtil),
      screens{ui, host, dataUtil, dispatcher, net, playerManager, playerRelationMgr, rankingUpMgr},
      gUIChatPanel(ui),
      gUIMenuMain(ui, dispatcher, dataUtil, playerManager, rankingUpMgr, randomNameMgr,
                  {gUINotice, gUIGuide, gUIChatPanel}, host),
      gUIRankingList(screens, gUIOtherPlayerInfo),
      gUISetting(ui, dataUtil, host),
      gUIRankingUp(ui, dataUtil, playerManager, skinManager, gUIVersusGameResult, host),
      gUIPlayerInfo(screens),
      gUIPlayerAttr(screens, gUITipsDesc),
      gUIRecordInfo(ui),
      gUIPlayerHeadList(ui, dispatcher, dataUtil, playerManager, headIconManager),
      gUIAccountInfo(ui),
      gUIGuide(ui, playerManager, localData),
      gUITipsDesc(ui),
      gUISelfAssiMilate(ui, dataUtil, playerManager, rankingUpMgr, gUIVersusGameResult, host),
      gUIVersusGameResult(ui, dataUtil, playerManager, rankingUpMgr, host),
      gUIShopBuy(ui, dispatcher, net, dataUtil, playerManager, skinManager, gUIShop, host),
      gUISkinInfo(ui, dispatcher, net, dataUtil, playerManager, itemManager, gUITipsDesc, gUIShop,
                  gUISkinReset, host),
      gUISkinReset(ui, dispatcher, net, dataUtil, playerManager, itemManager, host),
      gUIShop(ui, dispatcher, dataUtil, playerManager, itemManager, skinManager, gUISkinInfo,
              gUIShopBuy),
      gUISharePanel(ui, dispatcher, net, playerManager, host),
      gUINotice(ui, host),
      gUILanguageSwitch(ui, dataUtil, host),
      gUIQQGroup(ui, host),
      gUITopup(ui, dataUtil, dispatcher, playerManager, host),
      gUISocial(screens),
      gUIFollowList(screens, gUIOtherPlayerInfo),
      gUIFansList(screens, gUIOtherPlayerInfo),
      gUIMatchList(ui),
      gUIBlackList(screens, gUIOtherPlayerInfo),
      gUIReCommendList(screens),
      gUISearchFriend(screens),
      gUIPlayerRelationData(screens, gUIOtherPlayerInfo),
      gUIOtherAccountInfo(ui),
      gUIOtherPlayerInfo(screens),
      gUISkinOccupyDisplay(ui, dataUtil, playerManager, gUISkinInfo, host),
      gUISkinLock(ui, dataUtil, gUISkinOccupyDisplay, host),
      gUIExpressionList(ui, dataUtil, host.expressionMgr),
      socialScreens(playerRelationMgr, gUIOtherAccountInfo, gUIRankingList, gUISocial,
                    gUIFollowList, gUIBlackList) {
  // The list type is spelled out because the pointers have different types and would not deduce to
  // a common one. Registration waits for the body, where each listed screen is complete.
  for (UIBase* screen : std::initializer_list<UIBase*>{
           &gUIChatPanel, &gUIMenuMain, &gUISetting, &gUIRankingUp, &gUIGuide, &gUISelfAssiMilate,
           &gUIVersusGameResult, &gUISharePanel, &gUINotice, &gUILanguageSwitch, &gUIQQGroup,
           &gUITopup}) {
    ui.Register(*screen);
  }
  // These targets are built after the screens that receive them, so they are attached here and not
  // passed to the constructors.
  gUIMenuMain.AttachUnlockDisplay(&gUISkinOccupyDisplay);
  gUIRankingUp.AttachSkinDetails(&gUISkinInfo);
  gUIPlayerAttr.AttachSkinDetails(&gUISkinInfo);
  gUIPlayerInfo.AttachTips(&gUITipsDesc);
  // The order follows eRelationToggleType, which counts from 1: the fourth page, gUIBlackList,
  // belongs to ToggleType_BlackList = 4.
  gUISocial.AttachPages({&gUIFollowList, &gUIFansList, &gUIMatchList, &gUIBlackList,
                         &gUIReCommendList, &gUISearchFriend});
  // The screens exist only now; the player manager opens the elimination screen through them.
  playerManager.AttachScreens(&ui);
}

// The constructor does not do this split, so the host calls this once the runtime is built.
void Runtime::GameStart() {
  host.debuger.LogGreen("GameStart");
  dataUtil.SplitGalaxyData();
}

// Only logs; the members live on until the runtime is destroyed.
void Runtime::GameEnd() {
  host.debuger.LogGreen("GameEnd");
}

bool Runtime::NetworkDispatch(uint16_t id, BinaryReader& reader) {
  // The qualification is needed: inside the class, the plain name finds this two-argument member
  // and hides the free function.
  return orbit::NetworkDispatch(net, id, reader);
}

// The channel plays no part in the dispatch: only the id selects the handling. The result is
// dropped, so the sender learns nothing of the outcome.
void Runtime::OnInbound(Channel, uint16_t id, std::span<const uint8_t> body) {
  BinaryReader reader(body);
  NetworkDispatch(id, reader);
}

}  // namespace orbit
