// What a peer can make the server spend has a budget: the log-in and frame deadlines, the send
// queue and the shared buffer budget, the connections per address and in all, the accept
// when the process is out of descriptors, and the password hashing under a flood of pipelined
// logins. Each attack runs against orbit-server in a process of
// its own, from 127.0.0.2 and up, while a good client on 127.0.0.1 goes on being answered.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <stop_token>
#include <thread>

#include "ServerTestSupport.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/admin/ServerCommandLine.hpp"
#include "server/net/ServerBudget.hpp"

namespace orbit::testing {
namespace {

constexpr const char* kSecret = "a guest secret the host made: 32 bytes and more";

// The address of attacker n: 127.0.0.2 and up.
std::string Attacker(int n) {
  return "127.0.0." + std::to_string(2 + n);
}

// A client that has entered the game on the game channel and asks for ranking pages.
struct GoodClient {
  GoodClient(uint16_t port, const std::string& name) : raw(port) {
    id = GuestEnter(raw, name, kSecret);
  }
  bool Answered() {
    raw.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
             C2LRequestRankList{.uiStart = 1, .uiRankType = common::RankType_Cups});
    auto page = raw.Expect<L2CAckRankListResult>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT);
    return page && !page->sRankList.empty();
  }
  RawClient raw;
  uint64_t id = 0;
};

// A server in a child process with its log in a file, and its status counters.
struct Server {
  explicit Server(std::vector<std::string> args)
      : process(dir.Path("orbit.db"), std::move(args), dir.Path("server.log")) {}
  std::string Status() const {
    return server::AdminRequest(server::AdminSocketPath(dir.Path("orbit.db")), "status");
  }
  // The number after `key` in the status line ("connections 3, ...").
  uint64_t Counter(std::string_view key) const {
    std::string status = Status();
    std::optional<uint64_t> value = StatusCounter(status, key);
    if (!value) ADD_FAILURE() << "no " << key << " in " << status;
    return value.value_or(0);
  }
  // Waits until the counter reads `value`.
  bool CounterReaches(std::string_view key, uint64_t value) const {
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (Counter(key) != value) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }
  uint16_t game() const { return process.gamePort; }

  TempDir dir;
  ServerProcess process;
};

std::vector<uint8_t> HeartbeatFrame() {
  return MakeFrame(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), std::vector<uint8_t>{0, 0});
}

TEST(ServerBudget, CountsConnectionsPerAddressAndInAll) {
  SharedLog log;
  server::ServerBudget budget({.maxConnections = 4, .maxConnectionsPerAddress = 2}, log);
  auto a = asio::ip::make_address("127.0.0.2");
  auto b = asio::ip::make_address("127.0.0.3");
  auto c = asio::ip::make_address("127.0.0.4");
  struct Step {
    const char* what;
    asio::ip::address address;
    bool admit;  // else release
    bool admitted;
    size_t open;
  } steps[] = {
      {"first of a", a, true, true, 1},
      {"second of a", a, true, true, 2},
      {"third of a: over its address", a, true, false, 2},
      {"first of b", b, true, true, 3},
      {"second of b", b, true, true, 4},
      {"first of c: over the total", c, true, false, 4},
      {"one of a goes", a, false, true, 3},
      {"c now fits", c, true, true, 4},
      {"a again: over the total", a, true, false, 4},
      {"b goes twice", b, false, true, 3},
      {"", b, false, true, 2},
      {"a fits again", a, true, true, 3},
      {"a is at its limit again", a, true, false, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.admit) {
      EXPECT_EQ(budget.Admit(s.address), s.admitted);
    } else {
      budget.Release(s.address);
    }
    EXPECT_EQ(budget.OpenConnections(), s.open);
  }
  EXPECT_EQ(budget.OpenFrom(a), 2u);
  EXPECT_EQ(budget.OpenFrom(b), 0u);
  EXPECT_EQ(budget.Refused(), 4u);
}

// Each peer's key (what it is counted under) and what the log beside its connection shows: the
// peer whole, a mapped IPv4 peer as IPv4.
TEST(ServerBudget, AnIPv6PeerCountsAsItsSlash64AndAMappedIPv4PeerAsItsIPv4Address) {
  struct Case {
    const char* peer;
    const char* key;
    const char* shown;
  } cases[] = {
      {"127.0.0.2", "127.0.0.2", "127.0.0.2"},
      {"10.1.2.3", "10.1.2.3", "10.1.2.3"},
      {"::ffff:127.0.0.2", "127.0.0.2", "127.0.0.2"},
      {"::ffff:10.1.2.3", "10.1.2.3", "10.1.2.3"},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64", "2001:db8:1:2:3:4:5:6"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64", "2001:db8:1:2::1"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64", "2001:db8:1:2:aaaa:bbbb:cccc:dddd"},
      {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64", "2001:db8:1:2:ffff:ffff:ffff:ffff"},
      {"2001:db8:1:3::1", "2001:db8:1:3::/64", "2001:db8:1:3::1"},
      {"2001:db8::", "2001:db8::/64", "2001:db8::"},
      {"::1", "::/64", "::1"},
      {"::", "::/64", "::"},
      // A link-local peer: the scope is no part of the key.
      {"fe80::1%1", "fe80::/64", "fe80::1%1"},
      // An IPv4-compatible address is not a mapped one.
      {"::127.0.0.2", "::/64", "::127.0.0.2"},
      {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff::/64",
       "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer);
    asio::ip::address peer = asio::ip::make_address(c.peer);
    EXPECT_EQ(server::AddressKeyText(peer), c.key);
    // The key is its own key, and a peer of the same key counts under the same one.
    asio::ip::address key = server::AddressKey(peer);
    EXPECT_EQ(server::AddressKey(key), key);
    EXPECT_EQ(server::AddressKeyText(key), c.key);
    EXPECT_EQ(server::ShownAddress(peer), asio::ip::make_address(c.shown));
  }
}

TEST(ServerBudget, ThePerAddressCapCountsAnIPv6Slash64AsOneAddress) {
  SharedLog log;
  server::ServerBudget budget({.maxConnections = 100, .maxConnectionsPerAddress = 2}, log);
  auto at = [](const char* text) { return asio::ip::make_address(text); };
  EXPECT_TRUE(budget.Admit(at("2001:db8:0:1::1")));
  EXPECT_TRUE(budget.Admit(at("2001:db8:0:1::2")));
  EXPECT_FALSE(budget.Admit(at("2001:db8:0:1:8000::99")));  // a third of that /64
  EXPECT_TRUE(budget.Admit(at("2001:db8:0:2::1")));         // the next /64 is another
  EXPECT_EQ(budget.OpenFrom(at("2001:db8:0:1::abcd")), 2u);
  EXPECT_EQ(log.Lines().back(),
            "refused a connection from 2001:db8:0:1::/64: the limit of 2 from one address is "
            "reached");
  // A mapped IPv4 peer and the same peer over IPv4 are one address.
  EXPECT_TRUE(budget.Admit(at("::ffff:127.0.0.2")));
  EXPECT_TRUE(budget.Admit(at("127.0.0.2")));
  EXPECT_FALSE(budget.Admit(at("::ffff:127.0.0.2")));
  budget.Release(at("2001:db8:0:1::2"));
  EXPECT_EQ(budget.OpenFrom(at("2001:db8:0:1::1")), 1u);
  EXPECT_TRUE(budget.Admit(at("2001:db8:0:1::3")));
  EXPECT_EQ(budget.OpenConnections(), 5u);
  EXPECT_EQ(budget.Refused(), 2u);
}

TEST(ServerBudget, RefusalsAreLoggedAtMostOncePerIntervalWithTheCountOfTheOthers) {
  SharedLog log;
  server::ServerBudget budget({.maxConnections = 0, .refusalLogInterval = 1000ms}, log);
  auto a = asio::ip::make_address("127.0.0.2");
  server::ServerBudget::Time start{};
  struct Step {
    std::chrono::milliseconds at;
    size_t lines;
  } steps[] = {{0ms, 1}, {1ms, 1}, {500ms, 1}, {999ms, 1}, {1000ms, 2}, {1500ms, 2}, {2100ms, 3}};
  for (const Step& s : steps) {
    EXPECT_FALSE(budget.Admit(a, start + s.at));
    EXPECT_EQ(log.Lines().size(), s.lines) << s.at.count();
  }
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0],
            "refused a connection from 127.0.0.2: the limit of 0 connections is reached");
  EXPECT_NE(log.Lines()[1].find("; 3 more refused since the last such line"), std::string::npos)
      << log.Text();
  EXPECT_NE(log.Lines()[2].find("; 1 more refused since"), std::string::npos) << log.Text();
  EXPECT_EQ(budget.Refused(), 7u);
}

TEST(ServerBudget, EveryLimitIsASettingOfTheCommandLine) {
  std::string error;
  auto line = server::ParseServerCommandLine(
      {"--login-timeout", "3", "--frame-timeout", "4", "--max-send-queue", "1000", "--max-shared",
       "2000", "--max-connections", "50", "--max-per-address", "5"},
      error);
  ASSERT_TRUE(line) << error;
  const server::ServerOptions& o = line->options;
  EXPECT_EQ(o.game.loginTimeout, 3s);
  EXPECT_EQ(o.im.loginTimeout, 3s);
  EXPECT_EQ(o.game.frameTimeout, 4s);
  EXPECT_EQ(o.im.frameTimeout, 4s);
  EXPECT_EQ(o.game.maxSendQueueBytes, 1000u);
  EXPECT_EQ(o.im.maxSendQueueBytes, 1000u);
  EXPECT_EQ(o.limits.maxSharedBytes, 2000u);
  EXPECT_EQ(o.limits.maxConnections, 50u);
  EXPECT_EQ(o.limits.maxConnectionsPerAddress, 5u);
  // The login rates: N a minute with a burst of N, each its own flag.
  line = server::ParseServerCommandLine(
      {"--logins-per-address", "7", "--logins-per-account", "8", "--wrong-secrets-per-address", "9",
       "--wrong-secrets-per-account", "10", "--accounts-per-address", "11", "--max-hashing", "12"},
      error);
  ASSERT_TRUE(line) << error;
  const server::LoginRates& r = line->options.logins;
  struct RateCase {
    const char* what;
    server::Rate rate;
    double n;
  } rates[] = {{"logins per address", r.loginsPerAddress, 7},
               {"logins per account", r.loginsPerAccount, 8},
               {"wrong secrets per address", r.wrongSecretsPerAddress, 9},
               {"wrong secrets per account", r.wrongSecretsPerAccount, 10},
               {"accounts per address", r.accountsPerAddress, 11}};
  for (const RateCase& k : rates) {
    EXPECT_EQ(k.rate.burst, k.n) << k.what;
    EXPECT_EQ(k.rate.perMinute, k.n) << k.what;
  }
  EXPECT_EQ(r.maxHashing, 12u);
  EXPECT_FALSE(server::ParseServerCommandLine({"--max-hashing", "1025"}, error));
  // The defaults docs/server.md gives.
  server::ServerOptions d;
  EXPECT_EQ(d.game.loginTimeout, 10s);
  EXPECT_EQ(d.im.loginTimeout, 10s);
  EXPECT_EQ(d.game.frameTimeout, 10s);
  EXPECT_EQ(d.game.maxSendQueueBytes, 4u << 20);
  EXPECT_EQ(d.limits.maxSharedBytes, 16u << 20);
  EXPECT_EQ(d.limits.connectionAllowance, 64u << 10);
  EXPECT_EQ(d.limits.maxConnections, 10'000u);
  EXPECT_EQ(d.limits.maxConnectionsPerAddress, 64u);
  EXPECT_EQ(d.limits.acceptPause, 1s);
  EXPECT_EQ(d.limits.refusalLogInterval, 1s);
  error.clear();
  EXPECT_FALSE(server::ParseServerCommandLine({"--frame-timeout", "31536001"}, error));
  EXPECT_NE(error.find("--frame-timeout wants a whole number up to 31536000"), std::string::npos)
      << error;
  for (const char* option : {"--login-timeout", "--max-shared", "--max-per-address"}) {
    for (const char* value : {"-1", "soon", "1.5", "99999999999999999999"}) {
      error.clear();
      EXPECT_FALSE(server::ParseServerCommandLine({option, value}, error)) << option << value;
      EXPECT_NE(error.find(std::string(option) + " wants a whole number"), std::string::npos)
          << error;
    }
    error.clear();
    EXPECT_FALSE(server::ParseServerCommandLine({option}, error));
    EXPECT_NE(error.find("needs a value"), std::string::npos) << error;
  }
}

TEST(Budgets, AConnectionThatDoesNotEnterInTimeIsClosedWhatEverItSends) {
  Server s({"--login-timeout", "1"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  RawClient silent(s.game(), Attacker(0).c_str());
  RawClient beating(s.game(), Attacker(1).c_str());
  RawClient loggedIn(s.game(), Attacker(2).c_str());
  RawClient relation(s.process.imPort, Attacker(3).c_str());
  ASSERT_TRUE(
      loggedIn.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
                    C2LGuestLogin{.szName = "no-enter", .szPassword = kSecret, .uiServerId = 1}));
  auto login = loggedIn.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->uiResult, common::LoginResult_Success);
  // Heartbeats keep the idle time-out away, not the log-in deadline.
  int beats = 0;
  while (beating.Beat() && beats < 50) {
    ++beats;
    EXPECT_TRUE(good.Answered());
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_LT(beats, 50) << "heartbeats kept a connection that never entered";
  for (RawClient* bad : {&silent, &beating, &loggedIn, &relation}) {
    EXPECT_TRUE(bad->ClosedByServer());
  }
  EXPECT_TRUE(s.process.WaitForLog("not entered within 1000 ms", 4)) << s.process.LogText();
  EXPECT_TRUE(good.Answered());  // entered: the deadline does not apply
  EXPECT_EQ(s.process.LogCount("not entered within"), 4u) << s.process.LogText();
}

TEST(Budgets, AFrameThatDoesNotComeWholeInTimeIsClosedHoweverSteadyItsDrip) {
  Server s({"--frame-timeout", "1", "--login-timeout", "30"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  // Both have entered, so only the frame deadline can close them.
  RawClient dribble(s.game(), Attacker(0).c_str());
  ASSERT_NE(GuestEnter(dribble, "dribble", kSecret), 0u);
  RawClient announce(s.game(), Attacker(1).c_str());
  ASSERT_NE(GuestEnter(announce, "announce", kSecret), 0u);
  // A mebibyte announced, 64 KiB of it sent, then silence.
  auto header = EncodeFrameHeader(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), kMaxFrameBody);
  ASSERT_TRUE(announce.Write(header));
  ASSERT_TRUE(announce.Write(std::vector<uint8_t>(64 * 1024, 0)));
  // A heartbeat a byte at a time, each byte well inside the idle time-out.
  std::vector<uint8_t> beat = HeartbeatFrame();
  size_t sent = 0;
  for (; sent < beat.size(); ++sent) {
    if (!dribble.Write(std::span(beat).subspan(sent, 1))) break;
    EXPECT_TRUE(good.Answered());
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_TRUE(dribble.ClosedByServer());
  EXPECT_TRUE(announce.ClosedByServer());
  EXPECT_TRUE(s.process.WaitForLog("a frame not whole 1000 ms after its first byte", 2))
      << s.process.LogText();
  EXPECT_EQ(s.process.LogCount("idle for"), 0u);
  EXPECT_TRUE(good.Answered());
  EXPECT_TRUE(s.CounterReaches("connections", 1));
}

TEST(Budgets, BigFramesAndUnreadAnswersDrawOnTheSharedBudgetAndGoodClientsNever) {
  constexpr uint64_t kShared = 1u << 20;
  Server s({"--max-shared", std::to_string(kShared), "--max-send-queue", "524288",
            "--login-timeout", "30", "--frame-timeout", "30"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  const std::string overShared = "buffers over the server's budget of 1048576 bytes";

  // Eight connections announce a mebibyte and send 300 KiB of it: each input block grows to
  // 512 KiB, of which two fit the budget beside their allowances.
  auto header = EncodeFrameHeader(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), kMaxFrameBody);
  std::vector<uint8_t> part(300 * 1024, 0);
  std::vector<std::unique_ptr<RawClient>> big;
  for (int i = 0; i < 8; ++i) {
    big.push_back(std::make_unique<RawClient>(s.game(), Attacker(i).c_str()));
    big.back()->Write(header);
    big.back()->Write(part);  // fails once the server has closed it
    EXPECT_TRUE(good.Answered());
  }
  EXPECT_TRUE(s.process.WaitForLog(overShared, 6)) << s.process.LogText();
  EXPECT_LE(s.Counter("shared peak"), kShared);
  // With the budget spent, a good client is served and a new one logs in and is served.
  EXPECT_TRUE(good.Answered());
  GoodClient late(s.game(), "late");
  EXPECT_NE(late.id, 0u);
  EXPECT_TRUE(late.Answered());
  // What the closed ones held is given back.
  big.clear();
  EXPECT_TRUE(s.CounterReaches("connections", 2));
  EXPECT_EQ(s.Counter("shared"), 0u);

  // Four clients send heartbeats and read no answer; each is closed at its own send queue or
  // at the shared budget, whichever comes first.
  size_t before = s.process.LogCount(overShared);
  std::vector<std::unique_ptr<RawClient>> floods;
  for (int i = 0; i < 4; ++i) {
    floods.push_back(std::make_unique<RawClient>(s.game(), Attacker(8 + i).c_str(), 4096));
  }
  std::vector<uint8_t> beats;
  for (int i = 0; i < 8192; ++i)
    AppendFrame(beats, ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), std::vector<uint8_t>{0, 0});
  std::vector<bool> cut(floods.size(), false);
  for (int round = 0; round < 2000; ++round) {
    bool any = false;
    for (size_t i = 0; i < floods.size(); ++i) {
      if (!cut[i]) cut[i] = !floods[i]->Write(beats);
      any = any || !cut[i];
    }
    if (!any) break;
    if (round % 50 == 0) {
      EXPECT_TRUE(good.Answered());
    }
  }
  for (size_t i = 0; i < floods.size(); ++i) EXPECT_TRUE(cut[i]) << "flood " << i << " not cut";
  // Each one's line follows its close.
  auto cuts = [&] {
    return s.process.LogCount("send queue over its limit of 524288 bytes") +
           s.process.LogCount(overShared) - before;
  };
  auto deadline = std::chrono::steady_clock::now() + kWait;
  while (cuts() < floods.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(cuts(), floods.size()) << s.process.LogText();
  EXPECT_LE(s.Counter("shared peak"), kShared);
  EXPECT_TRUE(good.Answered());
  EXPECT_TRUE(late.Answered());
}

TEST(Budgets, ConnectionsPerAddressAndInAllAreCappedAndTheRefusalsLoggedSparingly) {
  Server s({"--max-per-address", "4", "--max-connections", "12", "--login-timeout", "30"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  auto started = std::chrono::steady_clock::now();
  auto open = [&](int attacker, int n) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < n; ++i) {
      clients.push_back(std::make_unique<RawClient>(s.game(), Attacker(attacker).c_str()));
    }
    return clients;
  };
  auto first = open(0, 4);
  for (auto& c : first) EXPECT_TRUE(c->Beat());
  auto refused = open(0, 50);
  for (auto& c : refused) EXPECT_TRUE(c->ClosedByServer());
  EXPECT_TRUE(good.Answered());
  EXPECT_EQ(s.Counter("connections"), 5u);
  EXPECT_EQ(s.Counter("refused"), 50u);
  // In all: the good client, four from each of two more addresses, three of a third.
  auto second = open(1, 4);
  for (auto& c : second) EXPECT_TRUE(c->Beat());
  auto third = open(2, 3);
  for (auto& c : third) EXPECT_TRUE(c->Beat());
  auto over = open(3, 2);
  for (auto& c : over) EXPECT_TRUE(c->ClosedByServer());
  EXPECT_TRUE(good.Answered());
  EXPECT_EQ(s.Counter("connections"), 12u);
  EXPECT_EQ(s.Counter("refused"), 52u);
  auto elapsed = std::chrono::steady_clock::now() - started;
  // The counters answer before the server's log reaches its file: wait for the first line.
  EXPECT_TRUE(s.process.WaitForLog("refused a connection from"));
  size_t lines = s.process.LogCount("refused a connection from");
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, 1 + static_cast<size_t>(elapsed / 1s)) << s.process.LogText();
  EXPECT_EQ(s.process.LogCount("refused a connection from 127.0.0.1"), 0u);
  // The counts follow the connections that close: the first address may connect again.
  first.clear();
  EXPECT_TRUE(s.CounterReaches("connections", 8));
  RawClient again(s.game(), Attacker(0).c_str());
  EXPECT_TRUE(again.Beat());
  EXPECT_TRUE(good.Answered());
}

// The descriptor limit that leaves the process `free` more descriptors: the lowest numbers
// not open count, whatever it holds above them (a descriptor inherited from the test's parent).
rlim_t LimitLeaving(pid_t pid, int free) {
  std::set<int> open;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    open.insert(std::stoi(entry.path().filename().string()));
  }
  int fd = 0;
  for (int left = free; left > 0; ++fd) left -= open.contains(fd) ? 0 : 1;
  return static_cast<rlim_t>(fd);
}

// User and system CPU time of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);  // utime, stime
  }
  return ticks;
}

TEST(Budgets, OutOfDescriptorsTheListenersPauseInsteadOfSpinningAndAcceptAgain) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers open a pipe to check memory (UBSan's dynamic type checks among them), and
  // fail such a check when the process has no descriptor left.
  GTEST_SKIP() << "a sanitized server cannot run out of descriptors";
#endif
  std::future<std::string> status;  // outlives the server, whose end ends a request unanswered
  Server s({"--login-timeout", "30"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  // The server may open two more descriptors.
  rlimit limit{};
  ASSERT_EQ(prlimit(s.process.pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
  limit.rlim_cur = LimitLeaving(s.process.pid(), 2);
  ASSERT_EQ(prlimit(s.process.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);

  std::vector<std::unique_ptr<RawClient>> attackers;
  // Linux refuses an accept at the limit whether a connection waits or not, so the pause
  // begins as the last free descriptor is taken.
  while (attackers.size() < 40 && !s.process.WaitForLog("accept paused", 1, 200ms)) {
    attackers.push_back(std::make_unique<RawClient>(s.game(), Attacker(0).c_str()));
  }
  ASSERT_EQ(s.process.LogCount("game accept paused: Too many open files"), 1u)
      << s.process.LogText();
  EXPECT_TRUE(good.Answered());
  // One more waits in the kernel's queue, its heartbeat sent.
  RawClient waiting(s.game(), Attacker(1).c_str());
  ASSERT_TRUE(waiting.Write(HeartbeatFrame()));
  // So does an operator's command on the admin socket.
  status =
      std::async(std::launch::async, [socket = server::AdminSocketPath(s.dir.Path("orbit.db"))] {
        return server::AdminRequest(socket, "status");
      });
  EXPECT_TRUE(s.process.WaitForLog("admin accept paused: Too many open files"))
      << s.process.LogText();
  // A spinning accept loop burns the whole second; a paused one next to nothing.
  long ticks = CpuTicks(s.process.pid());
  std::this_thread::sleep_for(1s);
  EXPECT_LT(CpuTicks(s.process.pid()) - ticks, sysconf(_SC_CLK_TCK) / 2);
  EXPECT_EQ(s.process.LogCount("game accept paused"), 1u) << "one line per run of pauses";
  EXPECT_EQ(s.process.LogCount("admin accept paused"), 1u);
  EXPECT_EQ(s.process.LogCount("accept failed"), 0u);
  EXPECT_TRUE(good.Answered());
  // When the others go, the one waiting is accepted and answered.
  attackers.clear();
  EXPECT_TRUE(waiting.Read());
  EXPECT_TRUE(s.process.WaitForLog("game accepting again after")) << s.process.LogText();
  ASSERT_EQ(status.wait_for(kWait), std::future_status::ready);
  EXPECT_TRUE(status.get().starts_with("ok players 1")) << s.process.LogText();
  EXPECT_TRUE(s.process.WaitForLog("admin accepting again after"));
  EXPECT_TRUE(good.Answered());
}

// Argon2id jobs queued and running, read from one status line.
uint64_t HashJobs(const Server& s) {
  std::string status = s.Status();
  std::optional<uint64_t> queued = StatusCounter(status, "hash queued");
  std::optional<uint64_t> running = StatusCounter(status, "hash running");
  if (!queued || !running) ADD_FAILURE() << "no hash queued or hash running in " << status;
  return queued.value_or(0) + running.value_or(0);
}

// Pipelined logins of Argon2id accounts from attackers that then go. The login rates are set
// out of the way, so that every connection's first login reaches the hashing: each connection
// has one login in flight, the server at most 8 Argon2id jobs (maxHashing), the rest refused at
// once; the queued jobs of connections that close are dropped and counted, and nothing is left
// to hash once the attackers have gone, while the good clients are answered throughout.
TEST(Budgets, APipelinedLoginFloodIsBoundedLeavesNoHashingBehindAndAGoodLoginIsAnswered) {
  constexpr int kAttackers = 4, kAccountsEach = 4, kConnectionsEach = 16, kPipelined = 20;
  constexpr int kMostWaves = 20;
  // The good logins under the flood must be answered, not answered fast: a sanitized build on a
  // busy two-core machine works through a wave in seconds.
  constexpr auto kUnderFlood = 4 * kWait;
  const std::string floodPassword = "the attacker's own password";
  const std::string personPassword = "a person's own password";
  Server s({"--login-timeout", "30", "--max-per-address", "1000", "--logins-per-address", "1000000",
            "--logins-per-account", "1000000", "--wrong-secrets-per-address", "1000000",
            "--wrong-secrets-per-account", "1000000"});
  ASSERT_NE(s.game(), 0);
  GoodClient good(s.game(), "steady");
  ASSERT_NE(good.id, 0u);
  {
    RawClient person(s.game());
    ASSERT_EQ(CreateAccount(person, "person", personPassword), common::LoginResult_Success);
  }
  // Each attacker makes accounts of its own with a chosen password, whose logins are Argon2id.
  std::vector<std::string> accounts;
  for (int a = 0; a < kAttackers; ++a) {
    RawClient maker(s.game(), Attacker(a).c_str());
    for (int i = 0; i < kAccountsEach; ++i) {
      accounts.push_back("flood-" + std::to_string(a) + "-" + std::to_string(i));
      ASSERT_EQ(CreateAccount(maker, accounts.back(), floodPassword), common::LoginResult_Success);
    }
  }
  ASSERT_TRUE(s.CounterReaches("hash running", 0));
  ASSERT_EQ(s.Counter("hash queued"), 0u);
  ASSERT_EQ(s.Counter("hash dropped"), 0u);

  // Forty connections each send ten wrong logins of the person in one write and stay: the first
  // answer each hears is a refusal (its one login in flight, or the hashing full), and the jobs
  // stay within the server's bound.
  {
    std::vector<uint8_t> logins;
    BinaryWriter w;
    Encode(w, C2LGuestLogin{.szName = "person", .szPassword = "wrong password!", .uiServerId = 1});
    for (int i = 0; i < 10; ++i) {
      AppendFrame(logins, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN), w.Bytes());
    }
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < 40; ++i) {
      attackers.push_back(std::make_unique<RawClient>(s.game(), Attacker(i % kAttackers).c_str()));
      ASSERT_TRUE(attackers.back()->Write(logins));
    }
    for (auto& a : attackers) {
      auto refused = a->Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT);
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->uiResult, common::LoginResult_TooMany);
    }
    EXPECT_LE(HashJobs(s), 8u) << s.Status();
  }  // the attackers go
  EXPECT_TRUE(s.CounterReaches("hash queued", 0)) << s.Status();
  EXPECT_TRUE(s.CounterReaches("hash running", 0)) << s.Status();
  uint64_t dropped = s.Counter("hash dropped");
  EXPECT_GE(dropped, 1u) << s.Status();

  // Waves of connections from every attacker, each sending its logins in one write and
  // closing at once, until the good client's rounds are done (or twenty waves have gone: the
  // server works through what they sent after they have gone). A jthread: a failed assertion
  // that ends the test early stops and joins it.
  std::atomic<int> waves{0};
  std::jthread flood([&](const std::stop_token& stop) {
    for (; !stop.stop_requested() && waves < kMostWaves; ++waves) {
      std::vector<std::unique_ptr<RawClient>> connections;
      for (int a = 0; a < kAttackers; ++a) {
        for (int n = 0; n < kConnectionsEach; ++n) {
          std::vector<uint8_t> logins;
          for (int i = 0; i < kPipelined; ++i) {
            BinaryWriter w;
            Encode(w,
                   C2LGuestLogin{.szName = accounts[(a * kAccountsEach + n + i) % accounts.size()],
                                 .szPassword = floodPassword,
                                 .uiServerId = 1});
            AppendFrame(logins, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN), w.Bytes());
          }
          connections.push_back(std::make_unique<RawClient>(s.game(), Attacker(a).c_str()));
          connections.back()->Write(logins);
        }
      }
    }
  });
  // Meanwhile the good client is served, its host's guest login answered with a signature,
  // and a person's Argon2id login answered (logged in, or told to try again when the
  // attackers hold every place of the hashing).
  while (waves == 0) std::this_thread::sleep_for(1ms);
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(good.Answered());
    EXPECT_LE(HashJobs(s), 8u);
    RawClient host(s.game());
    auto signed_ = GuestLogin(host, "steady", kSecret, kUnderFlood);
    ASSERT_TRUE(signed_) << "a guest's login unanswered under the flood";
    EXPECT_EQ(signed_->uiResult, common::LoginResult_Success);
    EXPECT_EQ(signed_->uiAccountId, good.id);
    RawClient person(s.game());
    auto login = GuestLogin(person, "person", personPassword, kUnderFlood);
    ASSERT_TRUE(login) << "a person's login unanswered under the flood";
    EXPECT_TRUE(login->uiResult == common::LoginResult_Success ||
                login->uiResult == common::LoginResult_TooMany)
        << login->uiResult;
  }
  flood.request_stop();
  flood.join();

  // The attackers have gone (their connections closed, all they sent read): what they queued
  // was dropped, nothing is left to hash and the server's CPU is idle.
  EXPECT_TRUE(s.CounterReaches("connections", 1));  // the good client
  EXPECT_TRUE(s.CounterReaches("hash queued", 0));
  EXPECT_TRUE(s.CounterReaches("hash running", 0));
  EXPECT_GT(s.Counter("hash dropped"), dropped) << s.Status();
  long ticks = CpuTicks(s.process.pid());
  std::this_thread::sleep_for(1s);
  EXPECT_LT(CpuTicks(s.process.pid()) - ticks, sysconf(_SC_CLK_TCK) / 2)
      << "the server hashes for attackers that have gone";
  EXPECT_TRUE(good.Answered());
  // The person, whose wrong logins the attackers sent, logs in and enters.
  RawClient person(s.game());
  EXPECT_NE(GuestEnter(person, "person", personPassword), 0u);
}

}  // namespace
}  // namespace orbit::testing
