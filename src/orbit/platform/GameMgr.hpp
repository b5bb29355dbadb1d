#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's game modes as the script layer sets them: `seeing` keeps a match running with the
// player as spectator.
enum class GameType { playing, seeing };

inline std::string_view GameTypeName(GameType type) {
  return type == GameType::seeing ? "seeing" : "playing";
}

// The host's match state.
class GameMgr {
 public:
  virtual ~GameMgr() = default;
  // The mode of the match just played, such as "VersusMode" or "GuideMode".
  virtual std::string currentMode() const = 0;
  virtual void SetCurGameMode(GameType type) = 0;
  // The match's remaining time in seconds.
  virtual double RemainSecs() const = 0;
  virtual void GoToLoginScene() = 0;
};

class HeadlessGameMgr final : public GameMgr {
 public:
  explicit HeadlessGameMgr(HostJournal& journal) : journal_(journal) {}

  std::string currentMode() const override { return mode; }
  void SetCurGameMode(GameType type) override {
    journal_.Set("GameMgr.CurGameMode", GameTypeName(type));
    curGameMode = type;
  }
  double RemainSecs() const override { return remainSecs; }
  void GoToLoginScene() override { journal_.Call("GameMgr.GoToLoginScene"); }

  // What the host answers; tests set these.
  std::string mode = "VersusMode";
  double remainSecs = 0;
  GameType curGameMode = GameType::playing;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
