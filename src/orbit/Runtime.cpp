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
      itemManager(dispatcher, dataUtil),
      rankingUpMgr(dataUtil, playerManager),
      toolTipsMgr(dataUtil, host.clock),
      randomNameMgr(host.clock),
      skinManager(dispatcher, dataUtil, playerManager, itemManager, serverError, host),
      headIconManager(net, dataUtil, host),
      ui(host, dataUtil),
      gUIChatPanel(ui),
      gUIMenuMain(ui, dispatcher, dataUtil, playerManager, rankingUpMgr, randomNameMgr,
                  {gUINotice, gUIGuide, gUIChatPanel}, host),
      gUISetting(ui, dataUtil, host),
      gUIRankingUp(ui, dataUtil, playerManager, skinManager, gUIVersusGameResult, host),
      gUIGuide(ui, playerManager, localData),
      gUISelfAssiMilate(ui, dataUtil, playerManager, rankingUpMgr, gUIVersusGameResult, host),
      gUIVersusGameResult(ui, dataUtil, playerManager, rankingUpMgr, host),
      gUISharePanel(ui, dispatcher, net, playerManager, host),
      gUINotice(ui, host),
      gUILanguageSwitch(ui, dataUtil, host),
      gUIQQGroup(ui, host),
      gUITopup(ui, dataUtil, dispatcher, playerManager, host) {
  for (UIBase* screen : std::initializer_list<UIBase*>{
           &gUIChatPanel, &gUIMenuMain, &gUISetting, &gUIRankingUp, &gUIGuide, &gUISelfAssiMilate,
           &gUIVersusGameResult, &gUISharePanel, &gUINotice, &gUILanguageSwitch, &gUIQQGroup,
           &gUITopup}) {
    ui.Register(*screen);
  }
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
