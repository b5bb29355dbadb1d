#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit::testing {

// The servers' messages about the player and the inventory, delivered to a test runtime encoded,
// as the host hands them over: the one sender that the player, screen and skin fixtures share.
class PlayerSender {
 public:
  explicit PlayerSender(TestRuntime& t) : t_(t) {}

  // The login server's full avatar data.
  void SendAvatar(const stAvatarInfo& info) const {
    L2CSendAvatarInfo msg;
    msg.AvatarInfo = info;
    t_.Deliver(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, msg);
  }
  // One avatar value changed, from the login server and from the game server.
  void UpdateAvatar(uint16_t type, uint32_t value) const {
    t_.Deliver(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO, L2CUpdateAvatarInfo{type, value});
  }
  void GameUpdateAvatar(uint16_t type, uint32_t value) const {
    t_.Deliver(MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, G2CUpdateAvatarInfo{type, value});
  }
  // The whole inventory, and a change to some of its items.
  void SendItems(std::vector<stItemInfo> items) const {
    t_.Deliver(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO, L2CSendItemInfo{std::move(items)});
  }
  void UpdateItems(std::vector<stItemInfo> items) const {
    t_.Deliver(MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM, L2CNotifyUpdateItem{std::move(items)});
  }

 private:
  TestRuntime& t_;
};

}  // namespace orbit::testing
