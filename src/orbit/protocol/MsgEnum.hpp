#pragma once

#include <cstdint>

#include "orbit/protocol/MessageList.hpp"

namespace orbit {

// Message identifiers, named sender first, expanded from the one list (MessageList.hpp).
#define ORBIT_MSG_ENUM_(number, name, channel, definition) name = number,
enum class MsgEnum : uint16_t { ORBIT_MESSAGE_LIST(ORBIT_MSG_ENUM_, ORBIT_MSG_ENUM_) };
#undef ORBIT_MSG_ENUM_

constexpr uint16_t ToWire(MsgEnum id) {
  return static_cast<uint16_t>(id);
}

}  // namespace orbit
