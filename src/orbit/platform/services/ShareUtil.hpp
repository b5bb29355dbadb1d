#pragma once

namespace orbit {

// Shares the player's link to other apps.
class ShareUtil {
 public:
  virtual ~ShareUtil() = default;
  virtual void ShareToApp() = 0;
};

}  // namespace orbit
