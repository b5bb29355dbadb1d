#pragma once

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/Lobby.hpp"
#include "server/services/ServiceRegistry.hpp"

namespace orbit::server {

// Accounts, logins and entering the game; the heartbeat.
class LoginService {
 public:
  LoginService(Lobby& lobby, ServiceRegistry& registry);

  void HeartBeat(Connection& c, const NullStruct& m);
  void CreateAccount(Connection& c, const C2LAccountCreate& m);
  void GuestLogin(Connection& c, const C2LGuestLogin& m);
  void QvSdkLogin(Connection& c, const C2LQvSdkLogin& m);
  void Enter(Connection& c, const C2LRequestEnter& m);

 private:
  // Creates the account with its avatar and starting items in one transaction.
  int64_t NewAccount(std::string_view name, std::string_view passwordHash, HashKind kind);
  L2CGuestLoginResult Signed(int64_t accountId, std::string_view name);

  Lobby& lobby_;
};

}  // namespace orbit::server
