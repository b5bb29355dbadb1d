// The TCP transport against a peer played by the test: frames reach the host only when it
// polls, on its own thread; a send while a channel is down is dropped; a lost connection comes
// back; the game channel beats.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "AllocationCount.hpp"
#include "LoopbackPeer.hpp"
#include "TestRuntime.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/transport/tcp/TcpTransport.hpp"

namespace orbit::testing {
namespace {

using namespace std::chrono_literals;
// Bounds one PollUntil. A test that passes goes on as soon as its condition holds, so the full
// five seconds are spent only when the condition never comes.
constexpr auto kWait = 5s;

// Searches all lines logged so far for a substring, so a match may be older than the step just
// taken. The transport's lines are printed by the host's poll: poll before asking.
bool Logged(const CapturedLog& log, std::string_view part) {
  for (const std::string& line : log.Lines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Copies each body out of its span so the frames can be compared after the call has returned. The
// two vectors grow together: threads[i] is the thread that delivered frames[i].
struct Recorded : InboundSink {
  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override {
    frames.push_back({channel, id, {body.begin(), body.end()}});
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<Frame> frames;
  std::vector<std::thread::id> threads;
};

// The 10 s heartbeat keeps beats out of tests about other frames; the heartbeat test shortens it.
// Retries between 10 and 80 ms apart leave room for many within kWait.
TcpTransportOptions Options(const Peer& game, const Peer& im) {
  return {.game = {"127.0.0.1", game.port},
          .im = {"127.0.0.1", im.port},
          .heartbeat = 10s,
          .reconnectMin = 10ms,
          .reconnectMax = 80ms};
}

// Tests the condition before each poll, so one that already holds returns true without touching
// the sink. Frames reach the sink from inside WaitAndPoll, on the caller's thread.
bool PollUntil(TcpTransport& t, InboundSink& sink, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + kWait;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    t.WaitAndPoll(sink, 20ms);
  }
  return true;
}

TEST(TcpTransport, FramesReachTheHostOnlyWhenItPollsOnItsOwnThread) {
  Peer game, im;
  CapturedLog log;
  TcpTransport t(Options(game, im), log);
  ASSERT_TRUE(game.Accept());
  ASSERT_TRUE(im.Accept());
  game.WriteFrame(1002, {0, 0});
  im.WriteFrame(20002, {7});
  game.WriteFrame(1023, {1, 2, 3});
  std::this_thread::sleep_for(100ms);
  Recorded sink;
  EXPECT_TRUE(sink.frames.empty());  // nothing arrives behind the host's back
  ASSERT_TRUE(PollUntil(t, sink, [&] { return sink.frames.size() == 3; }));
  size_t gameFrames = 0;
  for (const Frame& f : sink.frames) gameFrames += f.channel == Channel::Game ? 1 : 0;
  EXPECT_EQ(gameFrames, 2u);
  // The order between the two channels is not fixed, but only one im frame was sent. If it came
  // first, as in 20002, 1002, 1023, the first game frame is at index 1, otherwise at index 0.
  EXPECT_EQ(sink.frames[0].channel == Channel::Game ? sink.frames[0].id : sink.frames[1].id, 1002);
  for (auto id : sink.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // The channel's own order holds: 1002 before 1023.
  std::vector<uint16_t> gameOrder;
  for (const Frame& f : sink.frames) {
    if (f.channel == Channel::Game) gameOrder.push_back(f.id);
  }
  EXPECT_EQ(gameOrder, (std::vector<uint16_t>{1002, 1023}));
}

TEST(TcpTransport, ASendWhileDownIsDroppedNotLaterAndALostConnectionComesBack) {
  Peer game, im;
  CapturedLog log;
  auto options = Options(game, im);
  options.game.port = 1;  // nothing listens there: every attempt fails
  TcpTransport t(options, log);
  std::array<uint8_t, 2> body{5, 0};
  t.Send(Channel::Game, 1023, body);  // the game channel is down: dropped, and said
  ASSERT_TRUE(im.Accept());
  Recorded sink;
  // The peer's Accept tells only that its own end is up. Waiting for Connected keeps the next Send
  // from being dropped like the game channel's.
  ASSERT_TRUE(PollUntil(t, sink, [&] { return t.Connected(Channel::IM); }));
  t.Send(Channel::IM, 20001, body);
  auto first = im.ReadFrame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first, 20001);
  EXPECT_EQ(first->second, (std::vector<uint8_t>{5, 0}));
  EXPECT_EQ(t.ConnectCount(Channel::IM), 1u);
  ASSERT_TRUE(PollUntil(t, sink, [&] { return Logged(log, "game channel is down: dropped 1"); }));

  im.Drop();  // the server goes away; the transport reconnects with its back-off
  ASSERT_TRUE(im.Accept());
  // Waits for the count, not for Connected, because a count of 2 can only mean a second
  // connection, while Connected does not tell which one it speaks of.
  ASSERT_TRUE(PollUntil(t, sink, [&] { return t.ConnectCount(Channel::IM) == 2; }));
  t.Send(Channel::IM, 20006, body);
  auto again = im.ReadFrame();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->first, 20006);
  t.Poll(sink);
  EXPECT_TRUE(Logged(log, "im channel: connection lost"));
  EXPECT_TRUE(Logged(log, "game channel: connect failed"));
  EXPECT_FALSE(t.Connected(Channel::Game));
}

TEST(TcpTransport, TheGameChannelBeatsAndAFrameOverTheLimitDropsTheConnection) {
  Peer game, im;
  CapturedLog log;
  auto options = Options(game, im);
  options.heartbeat = 30ms;
  TcpTransport t(options, log);
  ASSERT_TRUE(game.Accept());
  // Two beats show that the beat repeats. Nothing polls the transport in this loop, so beating
  // does not depend on the host.
  for (int i = 0; i < 2; ++i) {
    auto beat = game.ReadFrame();
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->first, 1001);
    EXPECT_EQ(beat->second, (std::vector<uint8_t>{0, 0}));
  }
  // Only a header is written, claiming 1048577 bytes, one over the limit of 1048576. With no body
  // to follow, the refusal has to come from the header alone.
  auto header = EncodeFrameHeader(1002, kMaxFrameBody + 1);
  game.Write(header);
  Recorded sink;
  ASSERT_TRUE(game.Accept());  // it came back
  // The transport's log lines are printed by the host's poll too.
  EXPECT_TRUE(PollUntil(t, sink, [&] {
    // Both are needed: the count shows that the connection was made again, the log line that it
    // was dropped for the oversized frame and not for some other reason.
    return t.ConnectCount(Channel::Game) == 2 &&
           Logged(log, "frame of 1048577 bytes is over the limit");
  })) << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_TRUE(sink.frames.empty());
}

TEST(TcpTransport, AHeaderClaimingAMebibyteHoldsNoMoreThanAReadChunk) {
  Peer game, im;
  CapturedLog log;
  TcpTransport t(Options(game, im), log);
  ASSERT_TRUE(game.Accept());
  std::vector<uint8_t> frame = MakeFrame(1002, std::vector<uint8_t>(kMaxFrameBody, 0));
  // Must come after MakeFrame, whose own block of over a mebibyte would otherwise be the largest.
  // The figure covers every thread, so it also sees what the transport's thread allocates.
  alloc::ResetLargestAllocation();
  game.Write(std::span(frame).first(kFrameHeaderSize + 10));
  std::this_thread::sleep_for(100ms);  // the transport's thread reads what came
  // Has to be read before the rest is written, since holding the whole body then rightly takes a
  // mebibyte.
  EXPECT_LE(alloc::LargestAllocation(), 64u * 1024) << "the body was sized from its header";
  // The rest of the frame arrives and reaches the host whole.
  game.Write(std::span(frame).subspan(kFrameHeaderSize + 10));
  Recorded sink;
  ASSERT_TRUE(PollUntil(t, sink, [&] { return !sink.frames.empty(); }));
  EXPECT_EQ(sink.frames[0].body.size(), kMaxFrameBody);
}

TEST(TcpTransport, EveryFrameReachesNetworkDispatchWhichLogsAnUnknownIdentifier) {
  Peer game, im;
  HeadlessHost host;
  TcpTransport t(Options(game, im), host.log);
  Runtime runtime(HostWith(host, t));
  ASSERT_TRUE(game.Accept());
  // The unknown 999 goes first on the same channel, so once the beat behind it is counted, 999 has
  // already been through dispatch and its log line can be checked without another wait.
  game.WriteFrame(999, {1, 2});
  game.WriteFrame(1002, {0, 0});
  int beats = 0;
  // The delegate is made from this lambda's address, so it needs a name, and it stands before the
  // subscription so that it is destroyed after it.
  auto onBeat = [&] { ++beats; };
  Subscription counting =
      runtime.dispatcher.On(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, Delegate::Of(&onBeat));
  ASSERT_TRUE(PollUntil(t, runtime, [&] { return beats == 1; }));
  EXPECT_TRUE(Logged(host.log, "Can't find rev msg 999"));
}

}  // namespace
}  // namespace orbit::testing
