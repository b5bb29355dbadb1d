// The one framed connection that the client's transport and the server both speak through,
// against a peer played by the test on a loopback socket; the connection's loop runs on the
// test's thread.

#include "orbit/transport/stream/FramedConnection.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "AllocationCount.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit::testing {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

struct Received {
  uint16_t id;
  std::vector<uint8_t> body;
  bool operator==(const Received&) const = default;
};

struct Recorder final : FrameSink {
  void OnFrame(uint16_t id, std::span<const uint8_t> body) override {
    frames.push_back({id, {body.begin(), body.end()}});
  }
  void OnEnded(std::string_view why) override { reason = std::string(why); }
  std::vector<Received> frames;
  std::optional<std::string> reason;
};

// A FramedConnection on one end of a loopback pair; the test writes and reads the other end
// with plain blocking calls.
class Pair {
 public:
  explicit Pair(FrameLimits limits = {}) : peer(io) {
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    peer.connect(acceptor.local_endpoint());
    connection = std::make_shared<FramedConnection>(acceptor.accept(), sink, limits, "test", log);
    connection->Start();
  }
  ~Pair() { connection->Close(); }

  // Runs the connection's loop until `done` holds (or five seconds pass).
  bool RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      io.restart();
      io.run_for(5ms);
    }
    return true;
  }
  void RunFor(std::chrono::milliseconds time) {
    io.restart();
    io.run_for(time);
  }
  // Runs what is ready now, without waiting.
  void Poll() {
    io.restart();
    io.poll();
  }
  // Writes every byte, running the connection's loop while the kernel's buffers are full.
  void Write(std::span<const uint8_t> bytes) {
    peer.non_blocking(true);
    size_t done = 0;
    RunUntil([&] {
      asio::error_code ec;
      done += peer.write_some(asio::buffer(bytes.data() + done, bytes.size() - done), ec);
      return done == bytes.size() || (ec && ec != asio::error::would_block);
    });
  }
  std::vector<uint8_t> ReadExactly(size_t n) {
    std::vector<uint8_t> bytes(n);
    peer.non_blocking(true);
    size_t done = 0;
    RunUntil([&] {
      asio::error_code ec;
      done += peer.read_some(asio::buffer(bytes.data() + done, n - done), ec);
      return done == n || (ec && ec != asio::error::would_block);
    });
    bytes.resize(done);
    return bytes;
  }

  asio::io_context io;
  tcp::socket peer;
  Recorder sink;
  CapturedLog log;
  std::shared_ptr<FramedConnection> connection;
};

std::vector<uint8_t> Frames(const std::vector<Received>& frames) {
  std::vector<uint8_t> bytes;
  for (const Received& f : frames) AppendFrame(bytes, f.id, f.body);
  return bytes;
}

TEST(FramedConnection, DeliversWholeFramesInOrderHoweverTheBytesArrive) {
  // An empty body, a short one and one larger than a read chunk.
  const std::vector<Received> sent = {
      {1001, {}}, {1023, {1, 2, 3, 4, 5}}, {20002, std::vector<uint8_t>(9000, 7)}};
  const std::vector<uint8_t> bytes = Frames(sent);
  struct Case {
    const char* name;
    size_t piece;  // the peer writes the stream in pieces of this many bytes
  };
  for (const Case& c : {Case{"all at once", bytes.size()}, Case{"a byte at a time", 1},
                        Case{"headers cut in two", 3}, Case{"pieces of 4 KiB and 1", 4097}}) {
    SCOPED_TRACE(c.name);
    Pair p;
    for (size_t at = 0; at < bytes.size(); at += c.piece) {
      p.Write(std::span(bytes).subspan(at, std::min(c.piece, bytes.size() - at)));
      if (c.piece < 10) p.Poll();  // let the connection see each piece on its own
    }
    ASSERT_TRUE(p.RunUntil([&] { return p.sink.frames.size() == sent.size(); }));
    EXPECT_EQ(p.sink.frames, sent);
    EXPECT_FALSE(p.sink.reason);
    // Once every frame is out, a block grown past a read chunk is given back.
    EXPECT_LE(p.connection->HeldBytes(), FramedConnection::kReadChunk);
  }
}

// A peer that sends many frames at once is served in batches, each its own turn of the loop, so
// the handlers of other connections ready meanwhile run between them; every frame still comes,
// in order, and the next read waits until the input is drained.
TEST(FramedConnection, ManyFramesAtOnceAreDeliveredABatchATurn) {
  Pair p;
  std::vector<Received> sent;
  for (uint8_t i = 0; i < 100; ++i) sent.push_back({7, {i}});
  p.Write(Frames(sent));
  const size_t batch = FramedConnection::kFramesPerTurn;
  p.io.restart();
  bool otherRan = false;
  // The read: the first batch.
  for (int i = 0; i < 100 && p.sink.frames.empty(); ++i) p.io.run_one_for(10ms);
  EXPECT_EQ(p.sink.frames.size(), batch);
  asio::post(p.io, [&] { otherRan = true; });  // another connection's turn, ready now
  p.io.run_one_for(1s);                        // the second batch, queued before it
  EXPECT_EQ(p.sink.frames.size(), 2 * batch);
  EXPECT_FALSE(otherRan);
  p.io.run_one_for(1s);
  EXPECT_TRUE(otherRan);  // before the third batch
  EXPECT_EQ(p.sink.frames.size(), 2 * batch);
  ASSERT_TRUE(p.RunUntil([&] { return p.sink.frames.size() == sent.size(); }));
  EXPECT_EQ(p.sink.frames, sent);
  EXPECT_FALSE(p.sink.reason);
}

TEST(FramedConnection, EndsWithTheReasonOfEachFault) {
  auto overLimit = EncodeFrameHeader(1001, kMaxFrameBody + 1);
  std::vector<uint8_t> cut = MakeFrame(1007, std::vector<uint8_t>(40, 1));
  cut.resize(20);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"a header over the limit, refused before its body",
       {overLimit.begin(), overLimit.end()},
       "frame of 1048577 bytes is over the limit of 1048576"},
      {"the peer stops inside a frame", cut, "read failed inside a frame: End of file"},
      {"the peer stops between frames", MakeFrame(1001, {}), "peer closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    p.Write(c.bytes);
    if (c.reason != cases[0].reason) p.peer.shutdown(tcp::socket::shutdown_send);
    ASSERT_TRUE(p.RunUntil([&] { return p.sink.reason.has_value(); }));
    EXPECT_EQ(*p.sink.reason, c.reason);
    EXPECT_FALSE(p.connection->Open());
    EXPECT_EQ(p.connection->HeldBytes(), 0u);
  }
}

TEST(FramedConnection, AHeaderClaimingAMebibyteHoldsOneReadChunkUntilTheBytesArrive) {
  Pair p;
  std::vector<uint8_t> frame = MakeFrame(1001, std::vector<uint8_t>(kMaxFrameBody, 3));
  alloc::ResetLargestAllocation();
  p.Write(std::span(frame).first(kFrameHeaderSize + 10));
  p.RunFor(50ms);
  EXPECT_LE(alloc::LargestAllocation(), 64u * 1024) << "the body was sized from its header";
  EXPECT_LE(p.connection->HeldBytes(), FramedConnection::kReadChunk);
  EXPECT_TRUE(p.sink.frames.empty());
  EXPECT_FALSE(p.sink.reason);
  // The rest arrives and the frame is whole.
  p.Write(std::span(frame).subspan(kFrameHeaderSize + 10));
  ASSERT_TRUE(p.RunUntil([&] { return !p.sink.frames.empty(); }));
  EXPECT_EQ(p.sink.frames[0].body.size(), kMaxFrameBody);
  EXPECT_EQ(p.connection->HeldBytes(), 0u);
}

TEST(FramedConnection, TheFramesOfOneTurnGoOutInOneWrite) {
  Pair p;
  const std::vector<Received> sent = {{1002, {0, 0}}, {1024, {1, 2, 3}}, {1008, {}}};
  for (const Received& f : sent) EXPECT_TRUE(p.connection->Send(f.id, f.body));
  std::vector<uint8_t> expected = Frames(sent);
  EXPECT_EQ(p.ReadExactly(expected.size()), expected);
  EXPECT_EQ(p.connection->Writes(), 1u);
  // The next turn's frame is a write of its own.
  EXPECT_TRUE(p.connection->Send(1002, std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(p.ReadExactly(8), MakeFrame(1002, std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(p.connection->Writes(), 2u);
}

TEST(FramedConnection, APeerThatReadsNothingMakesItHoldTheBudgetAndNoMore) {
  constexpr size_t kBudget = 64 * 1024;
  Pair p(FrameLimits{.sendBudget = kBudget});
  std::vector<uint8_t> body(1000, 9);
  size_t held = 0;
  // Loopback's kernel buffers take a few MiB before the connection has to keep anything.
  for (int i = 0; i < 200'000 && p.connection->Send(1024, body); ++i) {
    held = std::max(held, p.connection->HeldBytes());
    if (i % 16 == 0) p.Poll();  // what the kernel takes goes out
  }
  EXPECT_EQ(p.sink.reason, "send queue over its limit of 65536 bytes");
  EXPECT_LE(held, kBudget + FramedConnection::kReadChunk);
  EXPECT_GT(held, kBudget / 2);  // the budget was reached, not a limit of some other kind
}

TEST(FramedConnection, ConnectionsDrawOnASharedBudgetOnlyBeyondTheirAllowances) {
  SharedBudget shared{.limit = 256 * 1024, .allowance = 64 * 1024};
  FrameLimits limits{.shared = &shared};
  auto drawnBy = [&](const Pair& p) {
    size_t held = p.connection->HeldBytes();
    return held > shared.allowance ? held - shared.allowance : 0;
  };
  auto header = EncodeFrameHeader(1001, kMaxFrameBody);
  std::vector<uint8_t> part(200 * 1024, 1);
  auto small = MakeFrame(1001, std::vector<uint8_t>{0, 0});
  {
    Pair a(limits), b(limits), c(limits);
    // a's input grows to 256 KiB for 200 KiB of a big frame: 192 KiB beyond its allowance.
    a.Write(header);
    a.Write(part);
    ASSERT_TRUE(a.RunUntil([&] { return a.connection->HeldBytes() >= part.size(); }));
    EXPECT_EQ(shared.drawn, drawnBy(a));
    EXPECT_EQ(shared.drawn, 192u * 1024);
    // b's would too, past the budget: b ends, and what it held is given back.
    b.Write(header);
    b.Write(part);
    ASSERT_TRUE(b.RunUntil([&] { return b.sink.reason.has_value(); }));
    EXPECT_EQ(*b.sink.reason, "buffers over the server's budget of 262144 bytes");
    EXPECT_EQ(b.connection->HeldBytes(), 0u);
    EXPECT_EQ(shared.drawn, drawnBy(a));
    EXPECT_LE(shared.peakDrawn, shared.limit);
    // c stays inside its allowance, so it is served with the budget all but spent.
    c.Write(small);
    ASSERT_TRUE(c.RunUntil([&] { return c.sink.frames.size() == 1; }));
    EXPECT_TRUE(c.connection->Send(1002, std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(c.ReadExactly(8), MakeFrame(1002, std::vector<uint8_t>{0, 0}));
    EXPECT_FALSE(c.sink.reason);
    EXPECT_EQ(shared.held, a.connection->HeldBytes() + c.connection->HeldBytes());
    // Its send queue draws on the budget too once past the allowance: a peer that reads
    // nothing is cut at the budget, before its own send budget of 4 MiB.
    std::vector<uint8_t> body(1000, 9);
    for (int i = 0; i < 200'000 && c.connection->Send(1024, body); ++i) {
      if (i % 16 == 0) c.Poll();
    }
    EXPECT_EQ(c.sink.reason, "buffers over the server's budget of 262144 bytes");
    EXPECT_LE(shared.peakDrawn, shared.limit);
    EXPECT_EQ(shared.drawn, drawnBy(a));
  }
  // Every connection gone, nothing is held.
  EXPECT_EQ(shared.drawn, 0u);
  EXPECT_EQ(shared.held, 0u);
}

TEST(FramedConnection, AFrameMustComeWholeWithinItsDeadlineHoweverSteadyItsBytes) {
  auto beat = MakeFrame(1001, std::vector<uint8_t>(10, 0));
  {
    // Frames cut across reads and completed at once are delivered and never cut.
    Pair p(FrameLimits{.frameTimeout = 2s});
    std::vector<uint8_t> many;
    for (int i = 0; i < 50; ++i) many.insert(many.end(), beat.begin(), beat.end());
    for (size_t at = 0; at < many.size(); at += 7) {
      p.Write(std::span(many).subspan(at, std::min<size_t>(7, many.size() - at)));
      p.Poll();
    }
    ASSERT_TRUE(p.RunUntil([&] { return p.sink.frames.size() == 50; }));
    EXPECT_FALSE(p.sink.reason);
  }
  {
    // A byte every 20 ms keeps coming, but the frame is not whole 100 ms after its first.
    Pair p(FrameLimits{.frameTimeout = 100ms});
    size_t sent = 0;
    for (; sent < beat.size() && !p.sink.reason; ++sent) {
      p.Write(std::span(beat).subspan(sent, 1));
      p.RunFor(20ms);
    }
    ASSERT_TRUE(p.RunUntil([&] { return p.sink.reason.has_value(); }));
    EXPECT_EQ(*p.sink.reason, "a frame not whole 100 ms after its first byte");
    EXPECT_LT(sent, beat.size());
    EXPECT_TRUE(p.sink.frames.empty());
  }
}

TEST(FramedConnection, AFailedWriterSendsNothingAndIsLogged) {
  Pair p;
  BinaryWriter tooLong;
  tooLong.WriteString(std::string(70'000, 'x'));
  ASSERT_TRUE(tooLong.Failed());
  EXPECT_FALSE(p.connection->Send(1008, tooLong));
  ASSERT_EQ(p.log.Lines().size(), 1u);
  EXPECT_EQ(p.log.Lines()[0], "test: message 1008 not sent: a text or list is longer than 65535");
  // The connection goes on, and the next frame is the first the peer sees.
  BinaryWriter fine;
  fine.WriteUshort(7);
  EXPECT_TRUE(p.connection->Send(1002, fine));
  EXPECT_EQ(p.ReadExactly(8), MakeFrame(1002, std::vector<uint8_t>{7, 0}));
  EXPECT_TRUE(p.connection->Open());
}

}  // namespace
}  // namespace orbit::testing
