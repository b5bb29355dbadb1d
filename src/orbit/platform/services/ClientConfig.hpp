#pragma once

#include <string>

namespace orbit {

// The host's settings store: the player's settings, persisted by Save.
class ClientConfig {
 public:
  virtual ~ClientConfig() = default;
  virtual std::string GetVersionName() const = 0;
  virtual float ScreenDragSpeed() const = 0;
  virtual void SetScreenDragSpeed(float value) = 0;
  virtual bool IsMusicOn() const = 0;
  virtual void SetIsMusicOn(bool on) = 0;
  virtual bool IsSoundOn() const = 0;
  virtual void SetIsSoundOn(bool on) = 0;
  virtual bool IsAttackLineOn() const = 0;
  virtual void SetIsAttackLineOn(bool on) = 0;
  virtual void Save() = 0;
};

}  // namespace orbit
