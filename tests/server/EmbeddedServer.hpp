#pragma once

#include <memory>

#include "ServerTestSupport.hpp"
#include "server/admin/OrbitServer.hpp"

namespace orbit::testing {

// The server in this process on ephemeral loopback ports, with a temporary store, a clock the
// test moves and a log the test reads; the game channel's idle time-out is the test's choice.
struct EmbeddedServer {
  static constexpr auto kIdle = std::chrono::milliseconds(400);  // short, for the fault tests
  // 2026-12-23 12:00:00 UTC, a Wednesday.
  static constexpr int64_t kStartMs = 1'798'027'200'000;

  explicit EmbeddedServer(std::chrono::milliseconds idle = std::chrono::seconds(60)) : idle(idle) {
    Start();
  }
  void Start() {
    server::ServerOptions options;
    options.dbPath = dir.Path("orbit.db");
    options.game.idleTimeout = idle;
    server = std::make_unique<server::OrbitServer>(options, clock, log);
    server->Start();
  }
  void Restart() {
    server.reset();
    Start();
  }
  uint16_t game() const { return server->GamePort(); }
  uint16_t im() const { return server->ImPort(); }

  std::chrono::milliseconds idle;
  TempDir dir;
  SharedClock clock{kStartMs};
  SharedLog log;
  std::unique_ptr<server::OrbitServer> server;
};

}  // namespace orbit::testing
