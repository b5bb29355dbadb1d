// The login rates: token buckets per address and per account on logins, wrong secrets and new
// accounts, one login in flight per connection, and the bounded password hashing. The server's
// clock is the test's, so refilling is a step of the clock, not a wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "EmbeddedServer.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/services/TokenBuckets.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

TEST(TokenBuckets, BurstRefillAndForgetting) {
  server::TokenBuckets buckets(server::Rate{.burst = 3, .perMinute = 2});
  struct Step {
    const char* what;
    const char* key;
    int64_t atMs;
    bool taken;
  } steps[] = {
      {"a full bucket", "a", 0, true},
      {"two left", "a", 0, true},
      {"one left", "a", 0, true},
      {"empty", "a", 0, false},
      {"another key has its own", "b", 0, true},
      {"29 s: half a token", "a", 29'000, false},
      {"30 s: one token back", "a", 30'000, true},
      {"spent again", "a", 30'000, false},
      {"a refill never passes the burst", "a", 3'600'000, true},
      {"  two", "a", 3'600'000, true},
      {"  three", "a", 3'600'000, true},
      {"  and no more", "a", 3'600'000, false},
  };
  for (const Step& s : steps) EXPECT_EQ(buckets.Take(s.key, s.atMs), s.taken) << s.what;
  EXPECT_FALSE(buckets.Has("a", 3'600'000));
  EXPECT_TRUE(buckets.Has("never seen", 0));
  EXPECT_TRUE(buckets.Has("a", 3'630'000));  // Has takes nothing
  EXPECT_TRUE(buckets.Has("a", 3'630'000));
  EXPECT_EQ(buckets.Size(), 2u);
}

L2CGuestLoginResult Login(RawClient& c, const std::string& name, const std::string& secret) {
  return GuestLogin(c, name, secret).value();
}

uint16_t Create(RawClient& c, const std::string& name, const std::string& password) {
  return CreateAccount(c, name, password).value();
}

server::LoginRates Tight() {
  server::LoginRates rates = EmbeddedServer::LooseRates();
  rates.wrongSecretsPerAccount = {.burst = 3, .perMinute = 1};
  rates.accountsPerAddress = {.burst = 3, .perMinute = 1};
  rates.loginsPerAccount = {.burst = 8, .perMinute = 60};
  return rates;
}

TEST(LoginRates, WrongSecretsStopAnAccountsLoginsUntilTheBucketRefills) {
  EmbeddedServer s(std::chrono::seconds(60), Tight());
  RawClient c(s.game());
  std::string secret = GuestSecret("gina"), wrong = GuestSecret("not gina");
  ASSERT_EQ(Login(c, "gina", secret).uiResult, LoginResult_Success);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Login(c, "gina", wrong).uiResult, LoginResult_WrongPassword) << i;
  }
  // The right secret is refused too now: guessing gains nothing from the last try.
  EXPECT_EQ(Login(c, "gina", secret).uiResult, LoginResult_TooMany);
  EXPECT_TRUE(s.log.Has("refused: too many logins or wrong secrets"));
  // Another account is not touched.
  EXPECT_EQ(Login(c, "hank", GuestSecret("hank")).uiResult, LoginResult_Success);
  s.clock.Advance(60'000);  // one wrong secret a minute comes back
  EXPECT_EQ(Login(c, "gina", secret).uiResult, LoginResult_Success);
}

// A client can cause refusals as fast as it can send: each reason is logged at most once a
// second, the next line counting those left out, and one reason does not hide another.
TEST(LoginRates, RefusalsAreLoggedOnceASecondPerReasonWithTheCountOfTheOthers) {
  EmbeddedServer s(std::chrono::seconds(60), Tight());
  RawClient c(s.game());
  std::string secret = GuestSecret("gail"), wrong = GuestSecret("not gail");
  ASSERT_EQ(Login(c, "gail", secret).uiResult, LoginResult_Success);
  auto count = [&](std::string_view part) {
    std::vector<std::string> lines = s.log.Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  };
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(Login(c, "gail", wrong).uiResult, LoginResult_WrongPassword);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Login(c, "gail", wrong).uiResult, LoginResult_TooMany);
  EXPECT_EQ(count("refused: wrong password"), 1) << s.log.Text();
  EXPECT_EQ(count("refused: too many logins or wrong secrets"), 1) << s.log.Text();
  s.clock.Advance(999);
  ASSERT_EQ(Login(c, "gail", wrong).uiResult, LoginResult_TooMany);
  EXPECT_EQ(count("refused: too many logins or wrong secrets"), 1) << s.log.Text();
  s.clock.Advance(1);
  ASSERT_EQ(Login(c, "gail", wrong).uiResult, LoginResult_TooMany);
  EXPECT_EQ(count("refused: too many logins or wrong secrets"), 2) << s.log.Text();
  EXPECT_TRUE(
      s.log.Has("refused: too many logins or wrong secrets; 4 more refused since the "
                "last such line"))
      << s.log.Text();
}

TEST(LoginRates, LoginsPerAccountAreBounded) {
  EmbeddedServer s(std::chrono::seconds(60), Tight());
  RawClient c(s.game());
  std::string secret = GuestSecret("ivy");
  ASSERT_EQ(Login(c, "ivy", secret).uiResult, LoginResult_Success);  // made: no login of it yet
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Login(c, "ivy", secret).uiResult, LoginResult_Success) << i;
  }
  EXPECT_EQ(Login(c, "ivy", secret).uiResult, LoginResult_TooMany);
  s.clock.Advance(1'000);
  EXPECT_EQ(Login(c, "ivy", secret).uiResult, LoginResult_Success);
}

TEST(LoginRates, NewAccountsPerAddressCountGuestsAndAccountCreation) {
  EmbeddedServer s(std::chrono::seconds(60), Tight());
  RawClient c(s.game());
  EXPECT_EQ(Create(c, "made-1", "a chosen password"), LoginResult_Success);
  EXPECT_EQ(Login(c, "guest-1", GuestSecret("1")).uiResult, LoginResult_Success);
  EXPECT_EQ(Create(c, "made-2", "a chosen password"), LoginResult_Success);
  EXPECT_EQ(Create(c, "made-3", "a chosen password"), LoginResult_TooMany);
  EXPECT_EQ(Login(c, "guest-2", GuestSecret("2")).uiResult, LoginResult_TooMany);
  // Logging in to accounts that exist is not account creation.
  EXPECT_EQ(Login(c, "guest-1", GuestSecret("1")).uiResult, LoginResult_Success);
  s.clock.Advance(60'000);
  EXPECT_EQ(Login(c, "guest-2", GuestSecret("2")).uiResult, LoginResult_Success);
}

TEST(LoginRates, LoginsPerAddressAreBounded) {
  server::LoginRates rates = EmbeddedServer::LooseRates();
  rates.loginsPerAddress = {.burst = 4, .perMinute = 60};
  EmbeddedServer s(std::chrono::seconds(60), rates);
  for (int i = 0; i < 4; ++i) {
    RawClient c(s.game());  // a new connection changes nothing: the address is counted
    EXPECT_EQ(Login(c, "jay", GuestSecret("jay")).uiResult, LoginResult_Success) << i;
  }
  RawClient c(s.game());
  EXPECT_EQ(Login(c, "kim", GuestSecret("kim")).uiResult, LoginResult_TooMany);
  s.clock.Advance(1'000);
  EXPECT_EQ(Login(c, "kim", GuestSecret("kim")).uiResult, LoginResult_Success);
}

TEST(LoginRates, OneLoginInFlightPerConnectionAndTheHashingIsBounded) {
  EmbeddedServer s;
  RawClient c(s.game());
  ASSERT_EQ(Create(c, "lee", "lee's own password"), LoginResult_Success);
  // Two logins in one write: the first is checked (Argon2id, on a worker), the second is
  // refused at once, so its answer comes first.
  BinaryWriter w;
  Encode(w, C2LGuestLogin{.szName = "lee", .szPassword = "lee's own password", .uiServerId = 1});
  std::vector<uint8_t> twice;
  for (int i = 0; i < 2; ++i) {
    AppendFrame(twice, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN), w.Bytes());
  }
  ASSERT_TRUE(c.Write(twice));
  EXPECT_EQ(c.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT)->uiResult,
            LoginResult_TooMany);
  EXPECT_EQ(c.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT)->uiResult,
            LoginResult_Success);
  EXPECT_TRUE(s.log.Has("refused: a login is in flight"));

  // With no hashing allowed, an Argon2id login and an account creation are refused; a guest's
  // keyed hash is no Argon2id work and logs in.
  s.logins.maxHashing = 0;
  s.Restart();
  RawClient again(s.game());
  EXPECT_EQ(Login(again, "lee", "lee's own password").uiResult, LoginResult_TooMany);
  EXPECT_EQ(Create(again, "mia", "mia's own password"), LoginResult_TooMany);
  EXPECT_EQ(Login(again, "nia", GuestSecret("nia")).uiResult, LoginResult_Success);
  EXPECT_TRUE(s.log.Has("refused: the password hashing is full"));
}

// The hashing counters of `admin status`, and a wait until they read `queued` and `running`.
struct Hashing {
  explicit Hashing(const EmbeddedServer& s) : socket(s.server->AdminSocketFile()) {}
  uint64_t Counter(std::string_view key) const {
    std::string status = server::AdminRequest(socket, "status");
    std::optional<uint64_t> value = StatusCounter(status, key);
    if (!value) ADD_FAILURE() << "no " << key << " in " << status;
    return value.value_or(0);
  }
  bool Reach(uint64_t queued, uint64_t running) const {
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (Counter("hash queued") != queued || Counter("hash running") != running) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  std::string socket;
};

TEST(LoginRates, AHashJobWhoseConnectionClosesBeforeItRunsIsDroppedAndItsPlaceFreed) {
  constexpr size_t kJobs = 12;
  server::LoginRates rates = EmbeddedServer::LooseRates();
  rates.maxHashing = kJobs;
  EmbeddedServer s(std::chrono::seconds(60), rates);
  Hashing hashing(s);
  {
    RawClient c(s.game());
    ASSERT_EQ(Create(c, "ona", "ona's own password"), LoginResult_Success);
  }
  ASSERT_TRUE(hashing.Reach(0, 0));
  EXPECT_EQ(hashing.Counter("hash dropped"), 0u);  // a job that ran is not dropped
  // Each connection sends one Argon2id login and goes: the two workers take the first jobs,
  // the others wait for them and are dropped when their connection closes.
  // kJobs connections, each with a login sent.
  auto logins = [&] {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (size_t i = 0; i < kJobs; ++i) {
      clients.push_back(std::make_unique<RawClient>(s.game()));
      clients.back()->Send(
          MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
          C2LGuestLogin{.szName = "ona", .szPassword = "ona's own password", .uiServerId = 1});
    }
    return clients;
  };
  logins();
  // Their logins were read before their ends: once all have closed, every job is in.
  auto closed = [&] {
    auto lines = s.log.Lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find(" closed: ") != std::string::npos;
    });
  };
  auto deadline = std::chrono::steady_clock::now() + kWait;
  while (closed() < static_cast<long>(kJobs) + 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(closed(), static_cast<long>(kJobs) + 1) << s.log.Text();
  ASSERT_TRUE(hashing.Reach(0, 0));
  uint64_t dropped = hashing.Counter("hash dropped");
  EXPECT_GE(dropped, 1u);
  EXPECT_LE(dropped, kJobs);
  // Every place came back: as many jobs as before run, and their answers come.
  for (auto& c : logins()) {
    auto login = c->Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->uiResult, LoginResult_Success);
  }
  EXPECT_TRUE(hashing.Reach(0, 0));
  EXPECT_EQ(hashing.Counter("hash dropped"), dropped);
}

// Whether this machine has the IPv6 loopback.
bool HasIPv6Loopback() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io);
  asio::error_code ec;
  probe.open(asio::ip::tcp::v6(), ec);
  if (!ec) probe.bind({asio::ip::make_address("::1"), 0}, ec);
  return !ec;
}

TEST(LoginRates, OverIPv6LoopbackThePeerCountsAsItsSlash64InTheRatesAndTheConnectionCap) {
  if (!HasIPv6Loopback()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  TempDir dir;
  SharedClock clock{EmbeddedServer::kStartMs};
  SharedLog log;
  server::ServerOptions options;
  options.host = "::1";
  options.dbPath = dir.Path("orbit.db");
  options.limits.maxConnectionsPerAddress = 2;
  options.logins = EmbeddedServer::LooseRates();
  options.logins.loginsPerAddress = {.burst = 2, .perMinute = 1};
  server::OrbitServer server(options, clock, log);
  server.Start();
  RawClient c(server.GamePort(), "::1");
  ASSERT_TRUE(c.Connected());
  EXPECT_EQ(Login(c, "six", GuestSecret("six")).uiResult, LoginResult_Success);
  EXPECT_EQ(Login(c, "seven", GuestSecret("seven")).uiResult, LoginResult_Success);
  EXPECT_EQ(Login(c, "eight", GuestSecret("eight")).uiResult, LoginResult_TooMany);
  EXPECT_TRUE(log.Has("too many logins or wrong secrets from ::/64")) << log.Text();
  EXPECT_TRUE(log.Has("game#1 [::1]:")) << log.Text();  // the port apart from the address
  RawClient second(server.GamePort(), "::1");
  EXPECT_TRUE(second.Beat());
  RawClient third(server.GamePort(), "::1");
  EXPECT_TRUE(third.ClosedByServer());
  EXPECT_TRUE(
      log.WaitFor("refused a connection from ::/64: the limit of 2 from one address is reached"))
      << log.Text();
  EXPECT_TRUE(c.Beat());
}

}  // namespace
}  // namespace orbit::testing
