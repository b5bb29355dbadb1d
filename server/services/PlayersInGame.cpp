/*
 * Keeps the account-to-connection map and each connection's accountId in step. The pointers are
 * not owned, so Left has to run before a listed connection goes away.
 */
#include "server/services/PlayersInGame.hpp"

#include <string>

#include "orbit/protocol/HostMessages.hpp"

namespace orbit::server {

void PlayersInGame::Entered(Connection& c, uint64_t accountId) {
  if (c.accountId != 0 && c.accountId != accountId) Left(c);
  auto it = online_.find(accountId);
  if (it != online_.end() && it->second != &c) {
    Connection* old = it->second;
    // Unlisted and cleared before closing, so a later Left on the old connection cannot touch the
    // new entry.
    online_.erase(it);
    old->accountId = 0;
    old->CloseTelling(HostClose_Replaced,
                      "account " + std::to_string(accountId) + " entered on another connection");
  }
  c.accountId = accountId;
  online_[accountId] = &c;
}

void PlayersInGame::Left(Connection& c) {
  auto it = online_.find(c.accountId);
  if (it != online_.end() && it->second == &c) online_.erase(it);
  c.accountId = 0;
}

Connection* PlayersInGame::Online(uint64_t accountId) const {
  auto it = online_.find(accountId);
  return it != online_.end() ? it->second : nullptr;
}

}  // namespace orbit::server
