/*
 * Scoped 32-bit codes: 0 names no team but means Friend.
 */
#pragma once

#include <cstdint>

namespace orbit::common {

enum class eTeamLabel : uint32_t { Team1 = 1, Team2 = 2 };

enum class ePlayerType : uint32_t { Friend = 0, Enemy = 1, Neutral = 2 };

}  // namespace orbit::common
