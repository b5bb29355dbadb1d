#pragma once

#include <string>
#include <vector>

namespace orbit {

// One community group: the name shown ("1群: ") and the number copied to the clipboard.
struct CommunityGroup {
  std::string name;
  std::string number;
};

// The host's settings store: the player's settings, persisted by Save, and the operator's
// settings the lobby screens read (the share page, the community groups).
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
  // Scheme and host of the share page ("https://orbit.example.com"), without a trailing "/".
  virtual std::string ShareEndpoint() const = 0;
  virtual std::vector<CommunityGroup> CommunityGroups() const = 0;
};

}  // namespace orbit
