#pragma once

#include <cstdint>
#include <string>

namespace orbit {

// The host's match entities: the player's live teammates.
class EntityManager {
 public:
  virtual ~EntityManager() = default;
  virtual void removeLiveFriend(uint64_t playerId) = 0;
  virtual int32_t GetLivedNum() = 0;
};

}  // namespace orbit
