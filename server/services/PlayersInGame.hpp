#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "server/net/Connection.hpp"

namespace orbit::server {

// Who is in the game on which connection, by account: a second enter of an account replaces
// the first, whose connection is closed. Used on the I/O thread only.
class PlayersInGame {
 public:
  // The account a connection has entered as, or 0 (then the request is refused).
  static uint64_t Account(const Connection& c) { return c.accountId; }

  void Entered(Connection& c, uint64_t accountId);
  void Left(Connection& c);
  Connection* Online(uint64_t accountId) const;
  size_t Count() const { return online_.size(); }

 private:
  std::unordered_map<uint64_t, Connection*> online_;
};

}  // namespace orbit::server
