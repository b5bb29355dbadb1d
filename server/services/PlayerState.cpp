/*
 * Reads the avatar before the items, so an account without one fails before its items are loaded.
 */
#include "server/services/PlayerState.hpp"

#include <string>

namespace orbit::server {

PlayerState PlayerState::Load(Store& store, int64_t accountId) {
  auto avatar = store.LoadAvatar(accountId);
  if (!avatar) throw StoreError("account " + std::to_string(accountId) + " has no avatar");
  return {std::move(*avatar), store.LoadItems(accountId)};
}

}  // namespace orbit::server
