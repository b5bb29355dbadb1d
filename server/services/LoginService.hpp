#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/IoLoop.hpp"
#include "server/services/PlayerUpdates.hpp"
#include "server/services/PlayersInGame.hpp"
#include "server/services/ServiceContext.hpp"
#include "server/services/ServiceRegistry.hpp"
#include "server/services/TokenBuckets.hpp"

namespace orbit::server {

// Accounts, logins and entering the game; the heartbeat. Logins and account creations are
// rate-limited (LoginRates; refused with LoginResult_TooMany), one at a time per connection, and
// their Argon2id work is bounded server-wide and dropped when its connection closes.
class LoginService {
 public:
  LoginService(ServiceContext& context, PlayersInGame& players, const PlayerUpdates& updates,
               IoLoop& loop, ServiceRegistry& registry, const LoginRates& rates = {});

  // The Argon2id jobs (logins and account creations) waiting for a worker and on one, and
  // those dropped unstarted because their connection closed (since the server started).
  struct HashCounts {
    size_t queued = 0;
    size_t running = 0;
    uint64_t dropped = 0;
  };
  HashCounts Hashing() const;

  void HeartBeat(Connection& c, const NullStruct& m);
  void CreateAccount(Connection& c, const C2LAccountCreate& m);
  void GuestLogin(Connection& c, const C2LGuestLogin& m);
  void QvSdkLogin(Connection& c, const C2LQvSdkLogin& m);
  void Enter(Connection& c, const C2LRequestEnter& m);

 private:
  // Creates the account with its avatar and starting items in one transaction.
  int64_t NewAccount(std::string_view name, std::string_view passwordHash, HashKind kind);
  // Answers the guest login with the account's new signature.
  void LoggedIn(Connection& c, int64_t accountId, std::string_view name);
  // Refusals, logged: a login of this connection is still in flight; the hashing is full.
  bool Busy(Connection& c, std::string_view what);
  bool HashingFull(Connection& c, std::string_view what);
  // Runs Argon2id work on a worker as the connection's one login in flight; `then` runs on the
  // I/O thread if the connection is still open. A closed connection's work is dropped unstarted.
  void Hash(Connection& c, std::function<void()> work, std::function<void(Connection&)> then);
  void Closed(Connection& c);

  ServiceContext& context_;
  PlayersInGame& players_;
  const PlayerUpdates& updates_;
  IoLoop& loop_;
  LoginRates rates_;
  TokenBuckets loginsByAddress_, loginsByAccount_, wrongByAddress_, wrongByAccount_,
      accountsByAddress_;
  // A job is queued until a worker starts it or its connection closes, whichever is first.
  enum class Job : uint8_t { Queued, Running, Dropped };
  using JobState = std::shared_ptr<std::atomic<Job>>;
  // The connections with a hashing in flight, each with its job's state.
  std::unordered_map<const Connection*, JobState> inFlight_;
  size_t hashing_ = 0;  // Argon2id jobs queued or running, of maxHashing
  // What Hashing() reports: the workers move a job from queued to running.
  std::atomic<size_t> queued_{0}, running_{0};
  std::atomic<uint64_t> dropped_{0};
};

}  // namespace orbit::server
