#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/GameMgr.hpp"

namespace orbit {

class HeadlessGameMgr final : public GameMgr {
 public:
  explicit HeadlessGameMgr(HostJournal& journal) : journal_(journal) {}

  std::string currentMode() const override { return mode; }
  void SetCurGameMode(GameType type) override {
    journal_.Set("GameMgr.CurGameMode", GameTypeName(type));
    curGameMode = type;
  }
  double RemainSecs() const override { return remainSecs; }
  // Journalled, and kept for the host, which goes back to its start screens after the action.
  void GoToLoginScene() override {
    journal_.Call("GameMgr.GoToLoginScene");
    loginSceneAsked_ = true;
  }
  // Whether GoToLoginScene was called since the last take.
  bool TakeLoginSceneRequest() { return std::exchange(loginSceneAsked_, false); }

  // What the host answers; tests set these.
  std::string mode = "VersusMode";
  double remainSecs = 0;
  GameType curGameMode = GameType::playing;

 private:
  HostJournal& journal_;
  bool loginSceneAsked_ = false;
};

}  // namespace orbit
