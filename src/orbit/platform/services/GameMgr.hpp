#pragma once

#include <string>
#include <string_view>

namespace orbit {

// The host's game modes as the client sets them: `seeing` keeps a match running with the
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

}  // namespace orbit
