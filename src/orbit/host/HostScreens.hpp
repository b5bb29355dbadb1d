#pragma once

#include <cstdint>
#include <string_view>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/platform/gui/GameObject.hpp"

namespace orbit {
class HeadlessHost;
class Runtime;
}  // namespace orbit

namespace orbit::host {

class HostSession;

// What the host does with the screens beside the client logic layer: it opens the start screens
// (the main menu, and the host's own lock icon screen while the next level unlocks a skin), answers
// the menu's buttons the client logic leaves to it (classic and team mode queue a match of their
// mode; the community group opens its screen), keeps the lock icon on the skin of the player's next
// level, and goes back to the start screens when the client asks for the login scene
// (GameMgr.GoToLoginScene).
class HostScreens {
 public:
  static constexpr std::string_view kMenu = "Menu/UI_MenuMain";
  static constexpr std::string_view kLockScreen = "Host/UI_SkinLock";
  static constexpr std::string_view kCommunityGroup = "Menu/UI_QQGroup";

  explicit HostScreens(HostSession& session) : session_(session) {}

  // A new client: the lock icon's panel is bound to the host's screen.
  void Attach(HeadlessHost& host, Runtime& client);
  // The start screens, opened once the client has started, and again on the way back.
  void OpenStart();
  // After each host frame: a login scene asked for, a level changed.
  void Frame();

 private:
  void Listen(std::string_view button, void (HostScreens::*press)());
  void Classic() { Queue(common::kClassicMapId); }
  void Team() { Queue(common::kTeamMapId); }
  void CommunityGroup();
  void Queue(uint32_t mapId);
  void BackToStart();
  void DrawLock();

  HostSession& session_;
  HeadlessHost* host_ = nullptr;
  Runtime* client_ = nullptr;
  gui::GameObject listened_;  // the menu tree whose host buttons have the host's listeners
  int64_t lockLevel_ = -1;    // the level the lock icon was drawn for
};

}  // namespace orbit::host
