#include "orbit/Runtime.hpp"

namespace orbit {

Runtime::Runtime(Host h)
    : host(h),
      localData(host.preferences, host.log),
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
      gUIRankingList(screens, gUIOtherPlayerInfo),
      gUIPlayerInfo(screens),
      gUIPlayerAttr(screens),
      gUIRecordInfo(ui),
      gUIAccountInfo(ui),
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
      socialScreens(playerRelationMgr, gUIOtherAccountInfo, gUIRankingList, gUISocial,
                    gUIFollowList, gUIBlackList) {
  gUISocial.AttachPages({&gUIFollowList, &gUIFansList, &gUIMatchList, &gUIBlackList,
                         &gUIReCommendList, &gUISearchFriend});
  // The screens exist only now; the player manager opens the elimination screen through them.
  playerManager.AttachScreens(&ui);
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
