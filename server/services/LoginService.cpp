/*
 * Answers the login requests: it makes accounts, checks passwords, hands out a signed login and
 * accepts that signature back when the player enters the game. A handler refuses in steps, cheap
 * checks first, and reaches the store or the password hashing only once those pass. Argon2id work
 * goes through Hash to a worker, and its result comes back in a completion that sends the answer;
 * a guest's keyed hash at login is checked directly in the handler. The in-flight map, the hashing
 * count and the rate buckets are touched only by handlers, completions and the close callback,
 * while workers share just the job state, the atomic counters and the result object.
 */
#include "server/services/LoginService.hpp"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "orbit/common/ResultEnums.hpp"
#include "orbit/platform/services/Log.hpp"
#include "server/net/ServerBudget.hpp"
#include "server/store/Names.hpp"

namespace orbit::server {

using namespace orbit::common;

namespace {

constexpr size_t kMaxAccountName = 32;
constexpr size_t kMinPassword = 8;
constexpr size_t kMaxPassword = 128;

// The limit counts bytes, not characters: a name of 33 bytes is refused even when it has fewer
// characters. A name that names::Characters gives no value for is refused too.
bool GoodAccountName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxAccountName && names::Characters(name).has_value();
}

// A password on its way to a worker: wiped when the last copy goes.
struct Secret {
  explicit Secret(std::string_view s) : text(s) {}
  // Copies must be possible because the lambda holding a Secret is stored in a std::function,
  // which accepts only copyable callables. Each copy wipes its own text when destroyed.
  Secret(const Secret&) = default;
  Secret(Secret&&) = default;
  ~Secret() { sodium_memzero(text.data(), text.size()); }
  std::string text;
};

// Both ends are inclusive and count bytes: 7 is refused, 8 and 128 pass, 129 is refused.
bool GoodPassword(std::string_view password) {
  return password.size() >= kMinPassword && password.size() <= kMaxPassword;
}

// The key of the per-address rates: the peer's address, an IPv6 peer's /64.
std::string AddressOf(const Connection& c) {
  return AddressKeyText(c.address());
}

}  // namespace

LoginService::LoginService(ServiceContext& context, PlayersInGame& players,
                           const PlayerUpdates& updates, IoLoop& loop, ServiceRegistry& registry,
                           const LoginRates& rates)
    : context_(context),
      players_(players),
      updates_(updates),
      loop_(loop),
      rates_(rates),
      loginsByAddress_(rates.loginsPerAddress),
      loginsByAccount_(rates.loginsPerAccount),
      wrongByAddress_(rates.wrongSecretsPerAddress),
      wrongByAccount_(rates.wrongSecretsPerAccount),
      accountsByAddress_(rates.accountsPerAddress) {
  // The registry keeps references to this object, so the service must stay at its address and live
  // for as long as messages or closes can be dispatched.
  registry.On<&LoginService::HeartBeat>(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, *this);
  registry.On<&LoginService::CreateAccount>(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT, *this);
  registry.On<&LoginService::GuestLogin>(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN, *this);
  registry.On<&LoginService::QvSdkLogin>(MsgEnum::CLIENT_REQUEST_LOGIN_QVSDK_LOGIN, *this);
  registry.On<&LoginService::Enter>(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER, *this);
  registry.OnClose([this](Connection& c) { Closed(c); });
}

void LoginService::HeartBeat(Connection& c, const NullStruct&) {
  c.Send(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, NullStruct{});
}

// The account row comes first because its id keys the avatar and the items. If a store call
// throws, Commit is not reached and the StoreError goes on to the caller, which must catch it.
// Callers have looked the name up and found it free before calling.
int64_t LoginService::NewAccount(std::string_view name, std::string_view passwordHash,
                                 HashKind kind) {
  Transaction tx = context_.store().Begin();
  int64_t id = context_.store().CreateAccount(name, passwordHash, kind, context_.NowSeconds());
  AvatarRecord avatar = rules::NewAvatar(id, context_.Week());
  context_.store().InsertAvatar(avatar);
  std::vector<ItemRecord> items = rules::StartingItems();
  for (const ItemRecord& item : items) context_.store().SaveItem(id, item);
  rules::GrantUnlocked(context_.store(), context_.tables(), avatar, items);
  tx.Commit();
  return id;
}

// The time that is signed is also the time sent: the client returns id, time and signature in its
// enter request, and Enter checks the three together. Signing one time and sending another would
// make the login unusable.
void LoginService::LoggedIn(Connection& c, int64_t accountId, std::string_view name) {
  uint32_t time =
      context_.trust().LoginTime(static_cast<uint64_t>(accountId), context_.NowSeconds());
  context_.log().Print(c.who() + ": account " + std::to_string(accountId) + " logged in");
  // szPassword stays empty: a server never sends a password back.
  c.Send(
      MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
      L2CGuestLoginResult{.uiResult = LoginResult_Success,
                          .uiAccountId = static_cast<uint64_t>(accountId),
                          .szUser = std::string(name),
                          .szPassword = {},
                          .szSign = context_.trust().Sign(static_cast<uint64_t>(accountId), time),
                          .uiTime = time});
}

// Only logs the refusal; the caller still has to send its own answer. It must be asked before
// Hash, which overwrites the connection's entry: a second job would replace the first one's state,
// and Closed could then no longer drop the first.
bool LoginService::Busy(Connection& c, std::string_view what) {
  if (inFlight_.contains(&c)) {
    context_.Refused(c, "in flight", std::string(what) + " refused: a login is in flight");
    return true;
  }
  return false;
}

bool LoginService::HashingFull(Connection& c, std::string_view what) {
  // With maxHashing at 4, a count of 3 lets one more job in and a count of 4 refuses. Hash does
  // not check the limit itself, so its callers ask here first.
  if (hashing_ < rates_.maxHashing) return false;
  context_.Refused(c, "hashing full", std::string(what) + " refused: the password hashing is full");
  return true;
}

// The job's state is shared by the map entry and both lambdas, so it outlives the entry that
// Closed erases. The place in hashing_ is taken here and given back exactly once, by the
// completion or, for a job dropped while queued, by Closed.
void LoginService::Hash(Connection& c, std::function<void()> work,
                        std::function<void(Connection&)> then) {
  auto job = std::make_shared<std::atomic<Job>>(Job::Queued);
  inFlight_[&c] = job;
  ++hashing_;
  ++queued_;
  loop_.Offload(
      c,
      [this, job, work = std::move(work)] {
        Job queued = Job::Queued;
        // Worker and Closed both try to move the job away from Queued, and the atomic exchange
        // lets just one succeed. If the worker wins, Closed can no longer drop the job; if Closed
        // wins, the work never starts.
        if (!job->compare_exchange_strong(queued, Job::Running)) return;  // dropped
        // Counting up before counting down means Hashing() may briefly see the job in both counts,
        // but a job being started does not vanish from both.
        ++running_;
        --queued_;
        work();
        --running_;
      },
      [this, job, then = std::move(then)](Connection* to) {
        if (job->load() == Job::Dropped) return;  // counted off when it was dropped
        // Done before the null test, since a job that ran for a closed connection must free its
        // place as well. Otherwise such closes would use up maxHashing for good.
        --hashing_;
        if (to == nullptr) return;
        // Erased before `then` runs, so the connection no longer counts as busy by the time its
        // answer goes out. For a null connection there is nothing to erase: Closed has done it.
        inFlight_.erase(to);
        then(*to);
      });
}

LoginService::HashCounts LoginService::Hashing() const {
  return {.queued = queued_.load(), .running = running_.load(), .dropped = dropped_.load()};
}

void LoginService::Closed(Connection& c) {
  if (auto it = inFlight_.find(&c); it != inFlight_.end()) {
    // A job not started yet is dropped, and its place is free at once; a running one finishes
    // (Argon2id cannot be stopped halfway) and its answer is not sent.
    Job queued = Job::Queued;
    if (it->second->compare_exchange_strong(queued, Job::Dropped)) {
      --queued_;
      ++dropped_;
      --hashing_;
    }
    // The map is keyed by the connection's address, so a leftover entry could make a later
    // connection at the same address look busy.
    inFlight_.erase(it);
  }
  // Reached for connections that never entered the game as well as for players.
  players_.Left(c);
}

void LoginService::CreateAccount(Connection& c, const C2LAccountCreate& m) {
  // The name is copied into the lambda because the completion uses it after this handler has
  // returned. The connection is a parameter for the same reason: the completion passes the one it
  // is given.
  auto answer = [name = m.szName](Connection& to, eLoginResult code) {
    // szPassword stays empty: a server never sends a password back.
    to.Send(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT,
            L2CAccountCreateResult{.uiResult = code, .szName = name, .szPassword = {}});
  };
  if (!GoodAccountName(m.szName)) return answer(c, LoginResult_BadName);
  if (!GoodPassword(m.szPassword)) return answer(c, LoginResult_BadPassword);
  int64_t now = context_.NowMs();
  std::string address = AddressOf(c);
  if (Busy(c, "account creation")) return answer(c, LoginResult_TooMany);
  try {
    // Looked up before the hashing and the new-accounts bucket, so a taken name costs neither a
    // worker nor a token. The full-hashing test likewise comes before the token is taken.
    if (context_.store().FindAccount(m.szName)) return answer(c, LoginResult_NameTaken);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": account creation failed: " + e.what());
    return answer(c, LoginResult_ServerError);
  }
  if (HashingFull(c, "account creation")) return answer(c, LoginResult_TooMany);
  if (!accountsByAddress_.Take(address, now)) {
    context_.Refused(c, "new accounts", "account creation refused: too many new accounts");
    return answer(c, LoginResult_TooMany);
  }
  auto hash = std::make_shared<std::optional<std::string>>();
  Hash(
      c, [hash, password = Secret(m.szPassword)] { *hash = Trust::HashPassword(password.text); },
      [this, hash, answer, name = m.szName](Connection& to) {
        if (!*hash) return answer(to, LoginResult_ServerError);
        try {
          // Asked a second time because another connection may have taken the name while this
          // password was being hashed.
          if (context_.store().FindAccount(name)) return answer(to, LoginResult_NameTaken);
          int64_t id = NewAccount(name, **hash, HashKind::Argon2id);
          context_.log().Print(to.who() + ": account " + std::to_string(id) + " created");
          answer(to, LoginResult_Success);
        } catch (const StoreError& e) {
          context_.log().Print(to.who() + ": account creation failed: " + e.what());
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
  int64_t now = context_.NowMs();
  std::string address = AddressOf(c);
  if (Busy(c, "guest login")) return refuse(c, LoginResult_TooMany);
  // The login token is taken on each attempt that gets here, but the wrong-secret bucket is only
  // asked; `checked` takes from it after a wrong password. Correct logins therefore do not use up
  // the allowance for wrong ones.
  if (!loginsByAddress_.Take(address, now) || !wrongByAddress_.Has(address, now)) {
    context_.Refused(c, "address rate",
                     "guest login refused: too many logins or wrong secrets from " + address);
    return refuse(c, LoginResult_TooMany);
  }
  bool longSecret = m.szPassword.size() >= Trust::kMinGuestSecret;
  std::optional<AccountRecord> account;
  try {
    account = context_.store().FindAccount(m.szName);
    if (!account) {
      // A guest's first login makes its account, with the keyed hash of the host's secret.
      if (!longSecret) return refuse(c, LoginResult_ShortSecret);
      // This is the same bucket CreateAccount draws on, so both ways of making an account share
      // one limit per address.
      if (!accountsByAddress_.Take(address, now)) {
        context_.Refused(c, "new accounts", "guest login refused: too many new accounts");
        return refuse(c, LoginResult_TooMany);
      }
      int64_t id =
          NewAccount(m.szName, context_.trust().GuestHash(m.szPassword), HashKind::GuestKey);
      context_.log().Print(c.who() + ": guest account " + std::to_string(id) + " created");
      return LoggedIn(c, id, m.szName);
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": guest login failed: " + e.what());
    return refuse(c, LoginResult_ServerError);
  }
  // The per-account buckets are keyed by id and consulted only once the account is known, so
  // attempts from different addresses on one account count together.
  std::string accountKey = std::to_string(account->id);
  if (!loginsByAccount_.Take(accountKey, now) || !wrongByAccount_.Has(accountKey, now)) {
    context_.Refused(
        c, "account rate",
        "guest login of account " + accountKey + " refused: too many logins or wrong secrets");
    return refuse(c, LoginResult_TooMany);
  }
  // Shared by the direct guest check and the worker's completion, so it captures copies instead of
  // references to the handler's locals. It reads the clock again because hashing may have taken a
  // while since `now`.
  auto checked = [this, refuse, address, accountKey, account = *account](
                     Connection& to, bool good, std::optional<std::string> newHash) {
    int64_t at = context_.NowMs();
    if (!good) {
      wrongByAddress_.Take(address, at);
      wrongByAccount_.Take(accountKey, at);
      context_.Refused(to, "wrong secret",
                       "guest login of account " + accountKey + " refused: wrong password");
      return refuse(to, LoginResult_WrongPassword);
    }
    try {
      if (newHash) {
        // Storing the GuestKey kind with the new hash sends the account's next login down the
        // direct branch, without a worker. If the store throws here, the player gets a server
        // error and no signature, although the password was right.
        context_.store().SetPasswordHash(account.id, *newHash, HashKind::GuestKey);
        context_.log().Print(to.who() + ": account " + accountKey + " rehashed as a guest");
      }
      LoggedIn(to, account.id, account.name);
    } catch (const StoreError& e) {
      context_.log().Print(to.who() + ": guest login failed: " + e.what());
      refuse(to, LoginResult_ServerError);
    }
  };
  if (account->hashKind == HashKind::GuestKey) {
    // GuestKey hashes are written here only for secrets of at least kMinGuestSecret, so a shorter
    // one cannot be the right one. It is refused without being charged as a wrong secret.
    if (!longSecret) return refuse(c, LoginResult_ShortSecret);
    return checked(c, context_.trust().VerifyGuest(account->passwordHash, m.szPassword),
                   std::nullopt);
  }
  // Argon2id, on a worker. An account from before the hash kinds that logs in with a secret as
  // long as a host's is a guest's: it is rehashed the guests' way.
  if (HashingFull(c, "guest login")) return refuse(c, LoginResult_TooMany);
  struct Outcome {
    bool good = false;
    std::optional<std::string> newHash;
  };
  // The worker fills this in and the completion reads it afterwards; the shared pointer keeps it
  // alive between the two, past the end of this handler.
  auto outcome = std::make_shared<Outcome>();
  bool rehash = account->hashKind == HashKind::Argon2idEarlier && longSecret;
  Hash(
      c,
      [outcome, rehash, &trust = context_.trust(), stored = account->passwordHash,
       password = Secret(m.szPassword)] {
        outcome->good = Trust::VerifyPassword(stored, password.text);
        // GuestHash runs on a worker here, so it must remain callable off the I/O thread. The new
        // hash is made only after the old one verified, so a wrong password cannot replace the
        // stored hash.
        if (outcome->good && rehash) outcome->newHash = trust.GuestHash(password.text);
      },
      [outcome, checked](Connection& to) { checked(to, outcome->good, outcome->newHash); });
}

void LoginService::QvSdkLogin(Connection& c, const C2LQvSdkLogin&) {
  // No external account service is wired to this server: its tokens cannot be checked, so
  // they are never taken on trust.
  context_.Refused(c, "external", "external-service login refused: no account service");
  c.Send(MsgEnum::LOGIN_ACK_CLIENT_GUEST_QVSDK_RESULT,
         L2CQvSdkLoginResult{.uiResult = LoginResult_Unavailable});
}

void LoginService::Enter(Connection& c, const C2LRequestEnter& m) {
  // Capturing by reference is fine here, unlike in the login handlers, because Enter finishes
  // within the call and hands nothing to a worker.
  auto answer = [&](eEnterResult code) {
    c.Send(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, L2CAckEnterResult{.uiResult = code});
  };
  switch (context_.trust().Enter(Trust::Service::Login, m.uiAccountId, m.uiTime, m.szSign,
                                 context_.NowSeconds())) {
    case Trust::Check::Spent:
      context_.Refused(
          c, "signature used",
          "enter as account " + std::to_string(m.uiAccountId) + " refused: signature already used");
      return answer(EnterResult_Used);
    case Trust::Check::Bad:
      context_.Refused(
          c, "bad signature",
          "enter as account " + std::to_string(m.uiAccountId) + " refused: bad signature");
      return answer(EnterResult_BadSignature);
    case Trust::Check::Expired:
      context_.Refused(
          c, "signature expired",
          "enter as account " + std::to_string(m.uiAccountId) + " refused: signature expired");
      return answer(EnterResult_Expired);
    case Trust::Check::Good:
      break;
  }
  try {
    // Reverses the cast made in LoggedIn; the signature check above has already accepted this id.
    auto id = static_cast<int64_t>(m.uiAccountId);
    if (!context_.store().FindAccount(id)) return answer(EnterResult_NoAccount);
    Transaction tx = context_.store().Begin();
    PlayerState p = PlayerState::Load(context_.store(), id);
    // The same grant a new account gets, repeated at each entry and given the avatar and items of
    // the `p` that is sent below.
    rules::GrantUnlocked(context_.store(), context_.tables(), p.avatar, p.items);
    // Committed before the player is marked as entered and before anything is sent, so a store
    // failure up to this point leaves the connection outside the game with only an error answer.
    tx.Commit();
    players_.Entered(c, m.uiAccountId);
    context_.log().Print(c.who() + ": account " + std::to_string(id) + " entered");
    updates_.SendWholePlayer(c, p);
    answer(EnterResult_Success);
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": enter failed: " + e.what());
    answer(EnterResult_ServerError);
  }
}

}  // namespace orbit::server
