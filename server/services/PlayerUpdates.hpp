#pragma once

#include <cstdint>
#include <vector>

#include "server/services/PlayerState.hpp"
#include "server/services/ServiceContext.hpp"

namespace orbit::server {

class Connection;

// Sends a player the updates a change causes, before its answer: one avatar value, the items
// that changed, the attributes the worn items give, or the whole player at enter.
class PlayerUpdates {
 public:
  explicit PlayerUpdates(const ServiceContext& context) : context_(context) {}

  void SendAvatarUpdate(Connection& c, uint32_t type, int64_t value) const;
  void SendItems(Connection& c, const std::vector<ItemRecord>& changed) const;
  void SendAttributes(Connection& c, const std::vector<ItemRecord>& items) const;
  void SendWholePlayer(Connection& c, const PlayerState& p) const;  // avatar, items, attributes

 private:
  const ServiceContext& context_;
};

}  // namespace orbit::server
