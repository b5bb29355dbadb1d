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

  // Rates a test's many logins from one address never reach; the rate tests set their own.
  static server::LoginRates LooseRates() {
    server::Rate loose{.burst = 1e6, .perMinute = 1e6};
    return {.loginsPerAddress = loose,
            .loginsPerAccount = loose,
            .wrongSecretsPerAddress = loose,
            .wrongSecretsPerAccount = loose,
            .accountsPerAddress = loose,
            .maxHashing = 64};
  }

  explicit EmbeddedServer(std::chrono::milliseconds idle = std::chrono::seconds(60),
                          server::LoginRates logins = LooseRates())
      : idle(idle), logins(logins) {
    Start();
  }
  void Start() {
    server::ServerOptions options;
    options.dbPath = dir.Path("orbit.db");
    options.game.idleTimeout = idle;
    options.logins = logins;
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
  server::LoginRates logins;
  TempDir dir;
  SharedClock clock{kStartMs};
  SharedLog log;
  std::unique_ptr<server::OrbitServer> server;
};

}  // namespace orbit::testing
