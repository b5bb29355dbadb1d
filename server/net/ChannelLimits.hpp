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
  // A connection that has not entered (the game after a login, or the relation service) this
  // long after it connected is closed; zero: never. A client logs in and enters within a second
  // or two of connecting, a password hash included.
  std::chrono::milliseconds loginTimeout{10'000};
  // A frame must come whole within this long of its first byte, however slowly its bytes keep
  // coming; zero: no limit. The largest frame of real data is 64 KiB.
  std::chrono::milliseconds frameTimeout{10'000};
  bool keepAlive = false;
};

// What all connections together may cost the server, both channels counted as one.
struct ServerLimits {
  // Open connections in all, and from one address: a client holds two (game and relation), so
  // 64 lets 32 clients share an address behind one NAT.
  size_t maxConnections = 10'000;
  size_t maxConnectionsPerAddress = 64;
  // Buffer memory beyond each connection's own allowance, for all connections together; a
  // connection whose input or output would pass it is closed. A well-behaved client never
  // holds more than its allowance (its requests and answers are a few kilobytes), so the
  // budget is drawn on only by big frames and by clients that do not read.
  size_t maxSharedBytes = 16u << 20;
  size_t connectionAllowance = 64u << 10;
  // An accept that fails for want of descriptors (EMFILE, ENFILE) waits this long before the
  // next one, rather than trying again at once.
  std::chrono::milliseconds acceptPause{1'000};
  // Refusals a client can cause at will (connections past a cap, logins past their rates, wrong
  // secrets, bad signatures) are logged at most once in this long for each reason; the line
  // counts the others.
  std::chrono::milliseconds refusalLogInterval{1'000};
};

}  // namespace orbit::server
