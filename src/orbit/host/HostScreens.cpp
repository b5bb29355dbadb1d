#include "orbit/host/HostScreens.hpp"

#include <string>
#include <vector>

#include "orbit/Runtime.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit::host {

void HostScreens::Attach(HeadlessHost& host, Runtime& client) {
  host_ = &host;
  client_ = &client;
  listened_ = {};
  lockLevel_ = -1;
  client.ui.RegisterPanel(kLockScreen, "LockPanel", client.gUISkinLock);
}

void HostScreens::OpenStart() {
  if (client_->ui.Find(kMenu) == nullptr) return;  // a client without the lobby's screens
  client_->ui.Open(kMenu);
  // Once per tree of the menu: a tree built again (after a RemoveUI) has no listeners.
  if (gui::GameObject root = host_->gui.ScreenRoot(kMenu); root != listened_) {
    listened_ = root;
    Listen("ClassicModeStartButton", &HostScreens::Classic);
    Listen("TeamStartButton", &HostScreens::Team);
    Listen("QQGroupButton", &HostScreens::CommunityGroup);
  }
  lockLevel_ = -1;
  DrawLock();
}

void HostScreens::Frame() {
  if (client_ == nullptr) return;
  if (host_->gameMgr.TakeLoginSceneRequest()) BackToStart();
  DrawLock();
}

void HostScreens::Listen(std::string_view button, void (HostScreens::*press)()) {
  gui::GameObject widget = host_->gui.ScreenRoot(kMenu).FindDirectChild(button);
  host_->gui.AddListener(widget, "Button",
                         [this, press](const gui::WidgetValue&) { (this->*press)(); });
}

void HostScreens::CommunityGroup() {
  client_->ui.Open(kCommunityGroup);
}

void HostScreens::Queue(uint32_t mapId) {
  std::string error;
  if (!session_.QueueMatch(mapId, error)) session_.Event(error);
}

void HostScreens::BackToStart() {
  // The match's screens and whatever else is open close; the start screens show again.
  for (const std::string& id : host_->gui.ShownScreens()) client_->ui.Close(id);
  OpenStart();
}

void HostScreens::DrawLock() {
  // Beside the main menu, the lock icon shows what the next level unlocks; its screen is open
  // while there is such a skin, and drawn again when the level moves.
  int64_t level = client_->playerManager.GetLv();
  if (level == lockLevel_ || !host_->gui.IsShown(kMenu)) return;
  lockLevel_ = level;
  UISkinLock& lock = client_->gUISkinLock;
  lock.CreateUI(level + 1);
  bool shown = host_->gui.IsShown(kLockScreen);
  if (lock.ShownId() == 0) {
    if (shown) client_->ui.Close(kLockScreen);
  } else if (!shown) {
    client_->ui.Open(kLockScreen);
    lock.CreateUI(level + 1);  // the panel exists now: shown, and its icon asked for
  }
}

}  // namespace orbit::host
