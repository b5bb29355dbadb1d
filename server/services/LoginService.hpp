#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/Lobby.hpp"
#include "server/services/ServiceRegistry.hpp"
#include "server/services/TokenBuckets.hpp"

namespace orbit::server {

// Accounts, logins and entering the game; the heartbeat. Logins and account creations are
// rate-limited (LoginRates; refused with LoginResult_TooMany), one at a time per connection, and
// their Argon2id work is bounded server-wide and dropped when its connection closes.
class LoginService {
 public:
  LoginService(Lobby& lobby, ServiceRegistry& registry, const LoginRates& rates = {});

  void HeartBeat(Connection& c, const NullStruct& m);
  void CreateAccount(Connection& c, const C2LAccountCreate& m);
  void GuestLogin(Connection& c, const C2LGuestLogin& m);
  void QvSdkLogin(Connection& c, const C2LQvSdkLogin& m);
  void Enter(Connection& c, const C2LRequestEnter& m);

  // Argon2id works queued or running; those dropped unstarted because their connection closed.
  size_t Hashing() const { return hashing_; }
  uint64_t DroppedHashing() const { return droppedHashing_; }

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

  Lobby& lobby_;
  LoginRates rates_;
  TokenBuckets loginsByAddress_, loginsByAccount_, wrongByAddress_, wrongByAccount_,
      accountsByAddress_;
  // The connections with a hashing in flight, each with the flag that drops it.
  std::unordered_map<const Connection*, std::shared_ptr<std::atomic<bool>>> inFlight_;
  size_t hashing_ = 0;  // Argon2id works queued or running
  uint64_t droppedHashing_ = 0;
};

}  // namespace orbit::server
