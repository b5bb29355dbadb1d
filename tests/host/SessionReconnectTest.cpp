#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ServerTestSupport.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/host/TcpLink.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/store/Store.hpp"

namespace orbit::host {
namespace {

using namespace std::chrono_literals;
using testing::kWait;

// orbit-server in this process, stopped and started again on the same ports and store. The
// ports are below the range the system hands out for ephemeral ones, so that while it is down
// no other server or client of a test running beside this one takes them.
struct RestartingServer {
  RestartingServer() {
    std::random_device random;
    for (int attempt = 0; server == nullptr && attempt < 50; ++attempt) {
      game = static_cast<uint16_t>(20000 + random() % 10000);
      im = static_cast<uint16_t>(game + 1);
      try {
        Start();
      } catch (const std::exception&) {
        server.reset();
      }
    }
  }
  void Start() {
    server::ServerOptions options;
    options.dbPath = db;
    options.gamePort = game;
    options.imPort = im;
    server = std::make_unique<server::OrbitServer>(options, clock, log);
    server->Start();
    game = server->GamePort();
    im = server->ImPort();
  }
  void Stop() { server.reset(); }
  int64_t StoredDiamonds(const std::string& account) {
    int64_t diamonds = -1;
    server->Run([&](server::Store& store) {
      if (auto a = store.FindAccount(account)) diamonds = store.LoadAvatar(a->id)->diamond;
    });
    return diamonds;
  }
  // An operator's command through the server's admin socket; its exit status.
  int Admin(std::vector<std::string> words) {
    words.insert(words.begin(), {"admin", "--db", db});
    return testing::RunServerCommand(words);
  }

  testing::TempDir dir;
  std::string db = dir.Path("orbit.db");
  testing::SharedClock clock{1'798'027'200'000};
  testing::SharedLog log;
  uint16_t game = 0;
  uint16_t im = 0;
  std::unique_ptr<server::OrbitServer> server;
};

// What a session reports, kept for the test.
struct Events final : SessionObserver {
  void OnInbound(int64_t, Channel, uint16_t, std::span<const uint8_t>) override {}
  void OnHostFrame(int64_t) override {}
  void OnEvent(std::string_view line) override { lines.emplace_back(line); }
  bool Has(std::string_view part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// A guest's session on the server, started (logged in, entered, in the relation server).
struct Guest {
  Guest(RestartingServer& s, const std::string& name,
        const std::string& secret = std::string(64, 'a')) {
    SessionOptions options;
    options.guest = {name, secret};
    options.loginTimeoutMs = 5000;
    TcpTransportOptions tcp{.heartbeat = 1s, .reconnectMin = 20ms, .reconnectMax = 100ms};
    session = std::make_unique<HostSession>(
        options, std::make_unique<TcpLink>("127.0.0.1", s.game, s.im, transportLog, tcp));
    session->SetObserver(&events);
  }
  bool Start() {
    std::string error;
    started = session->Start(error);
    startError = error;
    return started;
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      session->Pump(20);
    }
    return true;
  }
  // Sends a request through the client logic and waits for its answer.
  template <class Answer, class Request>
  std::optional<Answer> Ask(MsgEnum id, const Request& request, MsgEnum answerId,
                            Channel channel = Channel::Game) {
    std::optional<Answer> got;
    auto on = [&](const Answer& a) { got = a; };
    Runtime& client = session->Client();
    client.dispatcher.Once(answerId, Delegate::Of(&on));
    if (channel == Channel::IM) {
      client.net.SendIM(id, request);
    } else {
      client.net.Send(id, request);
    }
    PumpUntil([&] { return got.has_value(); });
    client.dispatcher.Off(answerId, Delegate::Of(&on));
    return got;
  }
  // The messages of one identifier the session sent, in order.
  std::vector<TrafficEntry> Sent(MsgEnum id) const {
    std::vector<TrafficEntry> sent;
    const TrafficHistory& traffic = session->Traffic();
    for (size_t i = 0; i < traffic.Size(); ++i) {
      if (traffic[i].direction == Direction::Out && traffic[i].id == ToWire(id))
        sent.push_back(traffic[i]);
    }
    return sent;
  }
  size_t Logins() const { return Sent(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN).size(); }
  size_t Enters() const { return Sent(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER).size(); }
  size_t RelationEnters() const { return Sent(MsgEnum::CLIENT_REQUEST_RELATION_ENTER).size(); }
  // Logged in at least `logins` times, each login followed by its enter and relation entry.
  bool LoggedInAgain(size_t logins) {
    return PumpUntil([&] {
      return Logins() >= logins && Enters() == Logins() && RelationEnters() == Logins() &&
             session->Entered() && events.Has("logged in again");
    });
  }
  std::optional<L2CAckHandleShopResult> Buy() {
    return Ask<L2CAckHandleShopResult>(
        MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
        C2LRequestHandleShop{
            .shopType = common::ShopType_Buy, .shopId = 2, .itemId = 20030, .buyTimes = 1},
        MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT);
  }

  testing::SharedLog transportLog;
  Events events;
  std::unique_ptr<HostSession> session;
  bool started = false;
  std::string startError;
};

TEST(SessionReconnect, AfterARestartItLogsInAndEntersAgainAndAPurchaseSucceeds) {
  RestartingServer s;
  Guest ann(s, "ann");
  ASSERT_TRUE(ann.Start()) << ann.startError;
  ASSERT_EQ(ann.Logins(), 1u);
  ASSERT_EQ(ann.RelationEnters(), 1u);

  s.Stop();
  ASSERT_TRUE(ann.PumpUntil([&] { return ann.events.Has("lost the game channel"); }));
  s.Start();
  ASSERT_TRUE(ann.LoggedInAgain(2)) << ::testing::PrintToString(ann.events.lines);
  EXPECT_TRUE(ann.events.Has("connected again: logging in as ann"));
  // The relation entry carries the fresh login's signature.
  C2RRequestEnterRelation entry;
  ASSERT_TRUE(Decode(ann.Sent(MsgEnum::CLIENT_REQUEST_RELATION_ENTER).back().body, entry));
  EXPECT_EQ(entry.szSign, ann.session->Host().loginData.sign);
  EXPECT_EQ(entry.uiTime, ann.session->Host().loginData.time);

  // Goods 20030 sell from level 10 on, for 100 diamonds of the 200 a guest starts with.
  ASSERT_TRUE(s.server->Grant("ann", {.level = 10}));
  std::optional<L2CAckHandleShopResult> bought = ann.Buy();
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->result, common::ShopResult_Success);
  EXPECT_EQ(s.StoredDiamonds("ann"), 100);
}

TEST(SessionReconnect, AfterARestartTheRelationEntryIsMadeAgainAndAFollowSucceeds) {
  RestartingServer s;
  Guest ann(s, "ann");
  Guest bob(s, "bob");
  ASSERT_TRUE(ann.Start()) << ann.startError;
  ASSERT_TRUE(bob.Start()) << bob.startError;
  uint64_t bobId = bob.session->Client().playerManager.GetPlayerID();
  ASSERT_NE(bobId, 0u);

  s.Stop();
  s.Start();
  ASSERT_TRUE(ann.LoggedInAgain(2)) << ::testing::PrintToString(ann.events.lines);
  ASSERT_TRUE(bob.LoggedInAgain(2)) << ::testing::PrintToString(bob.events.lines);
  ASSERT_TRUE(
      ann.PumpUntil([&] { return ann.session->Client().playerRelationMgr.HasSelfRelationInfo(); }));
  auto followed = ann.Ask<R2CAckHandleRelationResult>(
      MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION,
      C2RRequestHandleRelation{.uiPlayerId = bobId,
                               .uiHandleType = common::HandleRelationType_Concerned},
      MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, Channel::IM);
  ASSERT_TRUE(followed);
  EXPECT_EQ(followed->uiResult, common::RelationResult_Success);
}

// The server cannot restart one channel alone; it closes a relation connection that sends a
// frame it has no entry for, which is the server ending that connection only.
TEST(SessionReconnect, ARelationChannelEndedAloneIsFollowedByAFreshLoginAndBothEntries) {
  RestartingServer s;
  Guest ann(s, "ann");
  ASSERT_TRUE(ann.Start()) << ann.startError;
  uint64_t gameConnects = ann.session->Link().Connects(Channel::Game);
  ann.session->Link().Transport().Send(Channel::IM, 65000, {});
  ASSERT_TRUE(s.log.WaitFor("unknown message id 65000"));
  ASSERT_TRUE(ann.LoggedInAgain(2)) << ::testing::PrintToString(ann.events.lines);
  EXPECT_EQ(ann.Logins(), 2u);
  EXPECT_EQ(ann.session->Link().Connects(Channel::Game), gameConnects);  // the game one stayed
  EXPECT_TRUE(ann.events.Has("lost the relation channel"));
}

TEST(SessionReconnect, AKickIsReportedWithItsReasonAndNotRetriedUntilLogin) {
  RestartingServer s;
  Guest ann(s, "ann");
  ASSERT_TRUE(ann.Start()) << ann.startError;
  uint64_t connects = ann.session->Link().Connects(Channel::Game);
  ASSERT_EQ(s.Admin({"kick", "ann"}), 0);
  ASSERT_TRUE(ann.PumpUntil([&] {
    return ann.events.Has("the server closed the connection: kicked by an operator; logged out");
  })) << ::testing::PrintToString(ann.events.lines);
  EXPECT_TRUE(ann.session->HeldDown());
  // Both channels close and stay closed: no reconnect, no login, no "lost" event, while the
  // transport would have retried every 20 to 100 ms.
  ASSERT_TRUE(ann.PumpUntil([&] {
    return !ann.session->Link().Up(Channel::Game) && !ann.session->Link().Up(Channel::IM);
  }));
  ann.PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(ann.session->Link().Connects(Channel::Game), connects);
  EXPECT_FALSE(ann.session->Link().Up(Channel::IM));
  EXPECT_EQ(ann.Logins(), 1u);
  EXPECT_FALSE(ann.events.Has("lost the")) << ::testing::PrintToString(ann.events.lines);

  // `login` connects both again and logs in once, with the relation entry.
  std::string error;
  ASSERT_TRUE(ann.session->LogIn(error)) << error;
  EXPECT_FALSE(ann.session->HeldDown());
  EXPECT_GT(ann.session->Link().Connects(Channel::Game), connects);
  EXPECT_EQ(ann.Logins(), 2u);
  EXPECT_EQ(ann.RelationEnters(), 2u);
  ann.PumpUntil([] { return false; }, 200ms);
  EXPECT_EQ(ann.Logins(), 2u);  // the reconnect made no second login
  ASSERT_TRUE(ann.Buy().has_value());
}

// A second host of one guest pushes the first out; the first stays out, so they never trade.
TEST(SessionReconnect, ALoginElsewhereHoldsTheFirstSessionDown) {
  RestartingServer s;
  Guest first(s, "ann");
  ASSERT_TRUE(first.Start()) << first.startError;
  Guest second(s, "ann");
  ASSERT_TRUE(second.Start()) << second.startError;
  ASSERT_TRUE(first.PumpUntil([&] { return first.session->HeldDown(); }));
  EXPECT_TRUE(first.events.Has("entered on another connection"));
  first.PumpUntil([] { return false; }, 500ms);
  second.PumpUntil([] { return false; }, 200ms);
  EXPECT_EQ(first.Logins(), 1u);
  EXPECT_EQ(second.Logins(), 1u);
  EXPECT_FALSE(second.session->HeldDown());
  EXPECT_FALSE(first.session->Link().Up(Channel::Game));  // held down, not reconnecting
}

TEST(SessionReconnect, ARequestWhileTheServerIsDownFailsAtOnceAndIsNeverApplied) {
  RestartingServer s;
  Guest ann(s, "ann");
  ASSERT_TRUE(ann.Start()) << ann.startError;
  ASSERT_TRUE(s.server->Grant("ann", {.level = 10}));  // so that the purchase would succeed
  s.Stop();
  ASSERT_TRUE(ann.PumpUntil([&] { return !ann.session->Link().Up(Channel::Game); }));
  size_t before = ann.events.lines.size();
  ann.session->Client().net.Send(
      MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
      C2LRequestHandleShop{
          .shopType = common::ShopType_Buy, .shopId = 2, .itemId = 20030, .buyTimes = 1});
  ASSERT_EQ(ann.events.lines.size(), before + 1);  // at once, without a pump
  EXPECT_EQ(ann.events.lines.back(),
            "not sent: message " +
                std::to_string(ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP)) +
                ", the game channel is down");
  EXPECT_TRUE(ann.Sent(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP).empty());
  // The host's own sends (the shell's `send`, `match`) fail with the reason instead.
  std::string error;
  EXPECT_FALSE(ann.session->QueueMatch(error));
  EXPECT_EQ(error, "not sent: the game channel is down");

  s.Start();
  ASSERT_TRUE(ann.LoggedInAgain(2)) << ::testing::PrintToString(ann.events.lines);
  ann.PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(s.StoredDiamonds("ann"), 200);
  EXPECT_EQ(ann.session->Client().playerManager.GetDiamond(), 200u);
}

TEST(SessionReconnect, ARefusedLoginIsReportedAndHeldDown) {
  RestartingServer s;
  {
    Guest ann(s, "ann", std::string(64, 'b'));
    ASSERT_TRUE(ann.Start()) << ann.startError;
  }
  Guest other(s, "ann", std::string(64, 'c'));
  EXPECT_FALSE(other.Start());
  EXPECT_NE(other.startError.find("the login server refused the guest login (code"),
            std::string::npos)
      << other.startError;
  EXPECT_TRUE(other.events.Has("refused the guest login"));
  EXPECT_TRUE(other.session->HeldDown());
}

}  // namespace
}  // namespace orbit::host
