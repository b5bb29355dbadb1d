#pragma once

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/Lobby.hpp"
#include "server/services/ServiceRegistry.hpp"

namespace orbit::server {

// Result codes of the account and login answers (L2CAccountCreateResult,
// L2CGuestLoginResult, L2CQvSdkLoginResult).
enum LoginResult : uint16_t {
  Login_Ok = 0,
  Login_WrongPassword = 1,  // the name exists and the password is not its password
  Login_BadName = 2,        // empty, longer than 32 bytes, or holding control characters
  Login_BadPassword = 3,    // shorter than 8 or longer than 128 bytes
  Login_NameTaken = 4,      // account creation only
  Login_Unavailable = 5,    // logins through an external account service are not offered
  Login_ServerError = 6,
};

// Result codes of the enter answer (L2CAckEnterResult).
enum EnterResult : uint16_t {
  Enter_Ok = 0,
  Enter_BadSignature = 1,
  Enter_Expired = 2,
  Enter_NoAccount = 3,
  Enter_ServerError = 4,
};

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
  int64_t NewAccount(std::string_view name, std::string_view passwordHash);
  L2CGuestLoginResult Signed(int64_t accountId, std::string_view name);

  Lobby& lobby_;
};

}  // namespace orbit::server
