#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbit {

// A server address as the command lines take it: HOST:GAMEPORT,IMPORT (127.0.0.1:7001,7002),
// the host and the ports of the game and the relation channels.
struct HostPorts {
  std::string host;
  uint16_t gamePort = 0;
  uint16_t imPort = 0;
};

// Whether a port of 0 is taken: a server listening there asks for any free port, a client
// cannot connect to it.
enum class PortZero : bool { Refused, Allowed };

// The host is everything before the last colon and may not be empty (an IPv6 host keeps its
// own colons); each port is decimal digits only, up to 65535. Nothing for any other text.
std::optional<HostPorts> ParseHostPorts(std::string_view text, PortZero zero);

}  // namespace orbit
