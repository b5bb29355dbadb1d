#pragma once

#include "orbit/protocol/GameMessages.hpp"

namespace orbit {

// The player's last elimination: a copy of the eight fields of the death message that named
// the player. A default record (all zero, empty texts) until the first one.
using DieData = G2CAckClientDieInfo;

}  // namespace orbit
