#pragma once

#include <chrono>
#include <cstddef>

namespace orbit::server {

// What one connection may cost the server. A connection over a limit is logged with the reason
// and closed; every other connection goes on.
struct ChannelLimits {
  // Bytes of answers waiting for a client that does not read them (Redis's output-buffer
  // limit): 4 MiB, a few thousand times the largest answer of real data.
  size_t maxSendQueueBytes = 4u << 20;
  // A connection that completes no frame for this long is cut; zero keeps it forever. The game
  // channel carries a heartbeat every 10 s, so the default is 60 s there; the relation channel
  // has no heartbeat and relies on TCP keep-alive instead.
  std::chrono::milliseconds idleTimeout{0};
  bool keepAlive = false;
};

}  // namespace orbit::server
