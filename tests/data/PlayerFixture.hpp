#pragma once

#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit::testing {

// A fresh runtime plus a record of the script events the player-state managers fire.
struct PlayerFixture {
  PlayerFixture() {
    auto& d = t.runtime.dispatcher;
    listening.Add(d.On<&PlayerFixture::OnRefresh>("Player_Data_Refresh", this));
    listening.Add(d.On<&PlayerFixture::OnDiamond>("EVENT_DIAMOND_CHANGED", this));
    listening.Add(d.On<&PlayerFixture::OnEqpSucceed>("SkinManager_EqpSucceed", this));
    listening.Add(d.On<&PlayerFixture::OnStrengthen>("EquipStrengthen_Success", this));
  }

  void OnRefresh() { events.push_back("Player_Data_Refresh"); }
  void OnDiamond(const uint32_t& diamond) {
    events.push_back("EVENT_DIAMOND_CHANGED:" + std::to_string(diamond));
  }
  void OnEqpSucceed(const bool& ok) {
    events.push_back(std::string("SkinManager_EqpSucceed:") + (ok ? "true" : "false"));
  }
  void OnStrengthen() { events.push_back("EquipStrengthen_Success"); }

  static constexpr uint64_t kMe = 12345678901234567890ull;

  void SendAvatar(uint16_t level, uint32_t cups, std::string name = "Nova") {
    L2CSendAvatarInfo msg;
    msg.AvatarInfo.uiPlayerId = kMe;
    msg.AvatarInfo.szPlayerName = std::move(name);
    msg.AvatarInfo.uiPlayerLevel = level;
    msg.AvatarInfo.uiCupNum = cups;
    t.Deliver(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, msg, Channel::Game);
  }
  void Update(uint16_t type, uint32_t value) {
    t.Deliver(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO, L2CUpdateAvatarInfo{type, value});
  }
  void GameUpdate(uint16_t type, uint32_t value) {
    t.Deliver(MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, G2CUpdateAvatarInfo{type, value});
  }
  void SendItems(std::vector<stItemInfo> items) {
    t.Deliver(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO, L2CSendItemInfo{std::move(items)});
  }
  void UpdateItems(std::vector<stItemInfo> items) {
    t.Deliver(MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM, L2CNotifyUpdateItem{std::move(items)});
  }
  // The journal and log from here on.
  void Forget() {
    t.host.journal.Clear();
    t.host.log.Clear();
    events.clear();
  }
  // "FloatTextMgr.NewText(<text>, 20, #FFFFFF)" for a text key.
  std::string FloatNotice(std::string_view text) const {
    return "FloatTextMgr.NewText(" + std::string(text) + ", 20, #FFFFFF)";
  }
  std::string Text(std::string_view key) const {
    return std::string(t.runtime.dataUtil.GetText(key));
  }

  TestRuntime t;
  std::vector<std::string> events;
  Subscriptions listening;  // ends before the runtime
};

}  // namespace orbit::testing
