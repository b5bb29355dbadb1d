#pragma once

#include <cstdint>
#include <vector>

#include "server/store/Store.hpp"

namespace orbit::server {

// One player's state as a request sees it: read at its start, and what the request changed
// written back through the store.
struct PlayerState {
  AvatarRecord avatar;
  std::vector<ItemRecord> items;

  // Throws StoreError when the account has no avatar.
  static PlayerState Load(Store& store, int64_t accountId);
};

}  // namespace orbit::server
