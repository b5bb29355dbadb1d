#include "server/services/LoginService.hpp"

#include <sodium.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "orbit/common/ResultEnums.hpp"
#include "orbit/platform/services/Log.hpp"
#include "server/store/Names.hpp"

namespace orbit::server {

using namespace orbit::common;

namespace {

constexpr size_t kMaxAccountName = 32;
constexpr size_t kMinPassword = 8;
constexpr size_t kMaxPassword = 128;

bool GoodAccountName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxAccountName && names::Characters(name).has_value();
}

// A password on its way to a worker: wiped when the last copy goes.
struct Secret {
  explicit Secret(std::string_view s) : text(s) {}
  Secret(const Secret&) = default;
  Secret(Secret&&) = default;
  ~Secret() { sodium_memzero(text.data(), text.size()); }
  std::string text;
};

bool GoodPassword(std::string_view password) {
  return password.size() >= kMinPassword && password.size() <= kMaxPassword;
}

}  // namespace

LoginService::LoginService(Lobby& lobby, ServiceRegistry& registry) : lobby_(lobby) {
  registry.On<&LoginService::HeartBeat>(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, *this);
  registry.On<&LoginService::CreateAccount>(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT, *this);
  registry.On<&LoginService::GuestLogin>(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN, *this);
  registry.On<&LoginService::QvSdkLogin>(MsgEnum::CLIENT_REQUEST_LOGIN_QVSDK_LOGIN, *this);
  registry.On<&LoginService::Enter>(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER, *this);
  registry.OnClose([this](Connection& c) { lobby_.Left(c); });
}

void LoginService::HeartBeat(Connection& c, const NullStruct&) {
  c.Send(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, NullStruct{});
}

int64_t LoginService::NewAccount(std::string_view name, std::string_view passwordHash,
                                 HashKind kind) {
  Transaction tx = lobby_.store.Begin();
  int64_t id = lobby_.store.CreateAccount(name, passwordHash, kind, lobby_.NowSeconds());
  lobby_.store.InsertAvatar(rules::NewAvatar(id, lobby_.Week()));
  for (const ItemRecord& item : rules::StartingItems()) lobby_.store.SaveItem(id, item);
  tx.Commit();
  return id;
}

L2CGuestLoginResult LoginService::Signed(int64_t accountId, std::string_view name) {
  uint32_t time = lobby_.trust.LoginTime(static_cast<uint64_t>(accountId), lobby_.NowSeconds());
  // szPassword stays empty: a server never sends a password back.
  return L2CGuestLoginResult{.uiResult = LoginResult_Success,
                             .uiAccountId = static_cast<uint64_t>(accountId),
                             .szUser = std::string(name),
                             .szPassword = {},
                             .szSign = lobby_.trust.Sign(static_cast<uint64_t>(accountId), time),
                             .uiTime = time};
}

void LoginService::CreateAccount(Connection& c, const C2LAccountCreate& m) {
  auto answer = [name = m.szName](Connection& to, eLoginResult code) {
    // szPassword stays empty: a server never sends a password back.
    to.Send(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT,
            L2CAccountCreateResult{.uiResult = code, .szName = name, .szPassword = {}});
  };
  if (!GoodAccountName(m.szName)) return answer(c, LoginResult_BadName);
  if (!GoodPassword(m.szPassword)) return answer(c, LoginResult_BadPassword);
  auto hash = std::make_shared<std::optional<std::string>>();
  lobby_.Offload(
      c, [hash, password = Secret(m.szPassword)] { *hash = Trust::HashPassword(password.text); },
      [this, hash, answer, name = m.szName](Connection& to) {
        if (!*hash) return answer(to, LoginResult_ServerError);
        try {
          if (lobby_.store.FindAccount(name)) return answer(to, LoginResult_NameTaken);
          int64_t id = NewAccount(name, **hash, HashKind::Argon2id);
          lobby_.log.Print(to.who() + ": account " + std::to_string(id) + " created");
          answer(to, LoginResult_Success);
        } catch (const StoreError& e) {
          lobby_.log.Print(to.who() + ": account creation failed: " + e.what());
          answer(to, LoginResult_ServerError);
        }
      });
}

void LoginService::GuestLogin(Connection& c, const C2LGuestLogin& m) {
  auto refuse = [name = m.szName](Connection& to, eLoginResult code) {
    // The one login answer whose code is signed.
    to.Send(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
            L2CGuestLoginResult{.uiResult = static_cast<int16_t>(code), .szUser = name});
  };
  if (!GoodAccountName(m.szName)) return refuse(c, LoginResult_BadName);
  if (!GoodPassword(m.szPassword)) return refuse(c, LoginResult_BadPassword);
  std::optional<AccountRecord> account;
  try {
    account = lobby_.store.FindAccount(m.szName);
  } catch (const StoreError& e) {
    lobby_.log.Print(c.who() + ": guest login failed: " + e.what());
    return refuse(c, LoginResult_ServerError);
  }
  // Checking or hashing the password runs on a worker; the answer comes back here.
  struct Outcome {
    bool passwordGood = false;
    std::optional<std::string> newHash;
  };
  auto outcome = std::make_shared<Outcome>();
  std::string storedHash = account ? account->passwordHash : std::string();
  lobby_.Offload(
      c,
      [outcome, storedHash, known = account.has_value(), password = Secret(m.szPassword)] {
        if (known) {
          outcome->passwordGood = Trust::VerifyPassword(storedHash, password.text);
        } else {
          outcome->newHash = Trust::HashPassword(password.text);
        }
      },
      [this, outcome, refuse, name = m.szName, id = account ? account->id : 0](Connection& to) {
        int64_t accountId = id;
        try {
          if (accountId != 0 && !outcome->passwordGood) {
            lobby_.log.Print(to.who() + ": guest login of account " + std::to_string(accountId) +
                             " refused: wrong password");
            return refuse(to, LoginResult_WrongPassword);
          }
          if (accountId == 0) {
            // A guest's first login makes its account with the secret the host keeps for it.
            if (!outcome->newHash) return refuse(to, LoginResult_ServerError);
            if (lobby_.store.FindAccount(name)) {
              return refuse(to, LoginResult_ServerError);  // made meanwhile by another login: retry
            }
            accountId = NewAccount(name, *outcome->newHash, HashKind::Argon2idEarlier);
            lobby_.log.Print(to.who() + ": guest account " + std::to_string(accountId) +
                             " created");
          }
          lobby_.log.Print(to.who() + ": account " + std::to_string(accountId) + " logged in");
          to.Send(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, Signed(accountId, name));
        } catch (const StoreError& e) {
          lobby_.log.Print(to.who() + ": guest login failed: " + e.what());
          refuse(to, LoginResult_ServerError);
        }
      });
}

void LoginService::QvSdkLogin(Connection& c, const C2LQvSdkLogin&) {
  // No external account service is wired to this server: its tokens cannot be checked, so
  // they are never taken on trust.
  lobby_.log.Print(c.who() + ": external-service login refused: no account service");
  c.Send(MsgEnum::LOGIN_ACK_CLIENT_GUEST_QVSDK_RESULT,
         L2CQvSdkLoginResult{.uiResult = LoginResult_Unavailable});
}

void LoginService::Enter(Connection& c, const C2LRequestEnter& m) {
  auto answer = [&](eEnterResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, L2CAckEnterResult{.uiResult = code});
  };
  switch (lobby_.trust.Enter(Trust::Service::Login, m.uiAccountId, m.uiTime, m.szSign,
                             lobby_.NowSeconds())) {
    case Trust::Check::Spent:
      lobby_.log.Print(c.who() + ": enter as account " + std::to_string(m.uiAccountId) +
                       " refused: signature already used");
      return answer(EnterResult_Used);
    case Trust::Check::Bad:
      lobby_.log.Print(c.who() + ": enter as account " + std::to_string(m.uiAccountId) +
                       " refused: bad signature");
      return answer(EnterResult_BadSignature);
    case Trust::Check::Expired:
      lobby_.log.Print(c.who() + ": enter as account " + std::to_string(m.uiAccountId) +
                       " refused: signature expired");
      return answer(EnterResult_Expired);
    case Trust::Check::Good:
      break;
  }
  try {
    auto id = static_cast<int64_t>(m.uiAccountId);
    if (!lobby_.store.FindAccount(id)) return answer(EnterResult_NoAccount);
    Transaction tx = lobby_.store.Begin();
    Lobby::PlayerState p = lobby_.Load(id);
    rules::GrantUnlocked(lobby_.store, lobby_.tables, p.avatar, p.items);
    tx.Commit();
    lobby_.Entered(c, m.uiAccountId);
    lobby_.log.Print(c.who() + ": account " + std::to_string(id) + " entered");
    lobby_.SendWholePlayer(c, p);
    answer(EnterResult_Success);
  } catch (const StoreError& e) {
    lobby_.log.Print(c.who() + ": enter failed: " + e.what());
    answer(EnterResult_ServerError);
  }
}

}  // namespace orbit::server
