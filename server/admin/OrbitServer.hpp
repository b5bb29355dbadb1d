#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/net/ChannelLimits.hpp"
#include "server/services/TokenBuckets.hpp"

namespace orbit {
class Clock;
class Log;
}  // namespace orbit

namespace orbit::server {

class Store;

struct ServerOptions {
  std::string host = "127.0.0.1";
  uint16_t gamePort = 0;  // 0: an ephemeral port
  uint16_t imPort = 0;
  std::string dbPath;       // the SQLite file; created with its folder when missing
  std::string adminSocket;  // the operator's socket; empty: AdminSocketPath(dbPath)
  // Each channel's limits of one connection, and the limits of all connections together
  // (docs/server.md, "Budgets").
  ChannelLimits game{
      .maxSendQueueBytes = 4u << 20, .idleTimeout = std::chrono::seconds(60), .keepAlive = true};
  ChannelLimits im{.maxSendQueueBytes = 4u << 20,
                   .idleTimeout = std::chrono::milliseconds(0),
                   .keepAlive = true};
  ServerLimits limits;
  LoginRates logins;  // docs/server.md, "Logins and rates"
};

// A player's values an operator (or a test) may change; unset ones stay as they are. The set
// values and the added ones are what the operator grammar (server/admin/Grant.hpp) reads.
struct PlayerGrant {
  std::optional<int64_t> level, exp, gold, diamond, cups;  // set
  std::optional<int64_t> addExp, addGold, addDiamond, addCups;
  std::optional<int64_t> itemId;  // put one of this item into the inventory (granted goods)
};

// What a grant did: applied, with what changed ("level 1 -> 20, diamonds 0 -> 500"), or refused,
// with why in one line (no such account, a value out of range, an item no table has).
struct GrantOutcome {
  bool applied = false;
  std::string text;
};

// orbit-server as an object: a host (the orbit-server program, the lobby shell, a test) makes
// one, starts it and stops it. Everything runs on one I/O thread of its own; the store is
// touched only there.
class OrbitServer {
 public:
  // clock and log must outlive the server; the log is written from the I/O thread.
  OrbitServer(ServerOptions options, const Clock& clock, Log& log);
  ~OrbitServer();
  OrbitServer(const OrbitServer&) = delete;
  OrbitServer& operator=(const OrbitServer&) = delete;

  // Opens the store and listens on both channels; throws (std::exception) when either fails.
  void Start();
  void Stop();  // closes every connection and the store; Start may follow again

  const std::string& AdminSocketFile() const { return options_.adminSocket; }
  uint16_t GamePort() const { return gamePort_; }
  uint16_t ImPort() const { return imPort_; }
  const std::string& Address() const { return address_; }

  // Runs `work` on the I/O thread and waits for it (an operator's change to the store).
  void Run(const std::function<void(Store&)>& work);
  // Applies a grant to the account of that name in one transaction; the grants of the new
  // level or tier follow, and a player in the game gets the updates at once. False when there
  // is no such account.
  bool Grant(const std::string& accountName, const PlayerGrant& grant);
  // The same, saying what changed or why nothing did.
  GrantOutcome GrantTo(const std::string& accountName, const PlayerGrant& grant);

 private:
  struct Running;
  ServerOptions options_;
  const Clock& clock_;
  Log& log_;
  std::unique_ptr<Running> running_;
  std::thread thread_;
  uint16_t gamePort_ = 0;
  uint16_t imPort_ = 0;
  std::string address_;
};

// The default store: $XDG_DATA_HOME/orbit/orbit-server.db, else ~/.local/share/orbit/....
std::string DefaultDatabasePath();
// The operator's socket of a store: <store folder>/orbit-admin/socket (the folder mode 0700).
std::string AdminSocketPath(const std::string& dbPath);

}  // namespace orbit::server
