/*
 * Gives player-state tests a live runtime, short helpers that deliver server messages to it, and a
 * list of the script events fired in return. A helper call goes through the sender to the
 * managers, whose events come back into the list while host calls collect in the journal and log.
 * Forget empties these records after the setup messages, so that a test compares only what its own
 * step caused.
 */
#pragma once

#include <string>
#include <vector>

#include "PlayerSender.hpp"
#include "TestRuntime.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit::testing {

// A fresh runtime plus a record of the script events the player-state managers fire.
struct PlayerFixture {
  // The handlers are bound to this object's address, so the fixture has to stay where it was
  // built.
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

  // Larger than the signed 64-bit maximum, 9223372036854775807, so an id squeezed through a signed
  // type would turn negative.
  static constexpr uint64_t kMe = 12345678901234567890ull;

  void SendAvatar(uint16_t level, uint32_t cups, std::string name = "Nova") {
    stAvatarInfo info;
    info.uiPlayerId = kMe;
    info.szPlayerName = std::move(name);
    info.uiPlayerLevel = level;
    info.uiCupNum = cups;
    send.SendAvatar(info);
  }
  void Update(uint16_t type, uint32_t value) { send.UpdateAvatar(type, value); }
  void GameUpdate(uint16_t type, uint32_t value) { send.GameUpdateAvatar(type, value); }
  void SendItems(std::vector<stItemInfo> items) { send.SendItems(std::move(items)); }
  void UpdateItems(std::vector<stItemInfo> items) { send.UpdateItems(std::move(items)); }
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
  std::string Text(std::string_view key) const { return std::string(t.runtime.texts.GetText(key)); }

  // Declaration order matters: send is built from t, and listening, destroyed first, goes before
  // the events its handlers write to.
  TestRuntime t;
  PlayerSender send{t};
  std::vector<std::string> events;
  Subscriptions listening;  // ends before the runtime
};

}  // namespace orbit::testing
