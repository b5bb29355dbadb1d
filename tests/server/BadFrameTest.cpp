// Faults on one connection cost that connection only: it is logged and closed while another
// client goes on being answered.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "AllocationCount.hpp"
#include "EmbeddedServer.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit::testing {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// The healthy client is a real one: its transport keeps the heartbeat going on its own.
constexpr auto kHeartbeat = std::chrono::milliseconds(100);

bool Answered(TcpClientRuntime& good) {
  return good.RankingAnswered();
}

struct Fault {
  const char* name;
  bool onIm;
  std::function<void(RawClient& bad, TcpClientRuntime& good)> act;
  const char* logged;
};

TEST(BadFrames, EachFaultClosesItsConnectionAndNoOther) {
  EmbeddedServer s(EmbeddedServer::kIdle);
  TcpClientRuntime good(s.game(), s.im(), kHeartbeat);
  ASSERT_NE(good.GuestEnter("steady", GuestSecret("steady")), 0u);

  auto write = [](std::vector<uint8_t> bytes) {
    return [bytes](RawClient& bad, TcpClientRuntime&) { bad.Write(bytes); };
  };
  auto frame = [](uint16_t id, std::vector<uint8_t> body) { return MakeFrame(id, body); };
  std::vector<uint8_t> heartbeat = frame(1001, {0, 0});
  auto overLimit = EncodeFrameHeader(1001, kMaxFrameBody + 1);
  const Fault faults[] = {
      {"garbage", false, write(Bytes("GET / HTTP/1.1\r\nHost: x\r\n\r\n")),
       "frame of 539959380 bytes is over the limit"},
      {"an identifier without a codec entry", false, write(frame(999, {})),
       "unknown message id 999"},
      {"an identifier reserved without a body", false, write(frame(1003, {})),
       "unknown message id 1003"},
      {"a server's message", false, write(frame(1002, {0, 0})), "is not a client's request"},
      {"a login request on the relation channel", true, write(heartbeat), "on the wrong channel"},
      {"a body too short for its fields", false, write(frame(1007, {5, 0, 'a'})),
       "does not decode (3 bytes)"},
      {"a frame over the limit", false,
       write(std::vector<uint8_t>(overLimit.begin(), overLimit.end())),
       "over the limit of 1048576"},
      {"a frame cut off by the peer", false,
       [&](RawClient& bad, TcpClientRuntime&) {
         std::vector<uint8_t> cut = frame(1007, std::vector<uint8_t>(40, 1));
         cut.resize(20);
         bad.Write(cut);
         bad.Shutdown();
       },
       "read failed inside a frame"},
      {"a frame dripped slower than the idle time-out", false,
       [&](RawClient& bad, TcpClientRuntime& good) {
         for (uint8_t byte : heartbeat) {
           if (!bad.Write(std::span<const uint8_t>(&byte, 1))) return;
           EXPECT_TRUE(Answered(good));
           std::this_thread::sleep_for(EmbeddedServer::kIdle / 3);
         }
       },
       "idle for 400 ms"},
      {"silence on the game channel", false, [](RawClient&, TcpClientRuntime&) {},
       "idle for 400 ms"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    RawClient bad(f.onIm ? s.im() : s.game());
    f.act(bad, good);
    EXPECT_TRUE(Answered(good));
    EXPECT_TRUE(bad.ClosedByServer());
    EXPECT_TRUE(s.log.WaitFor(f.logged)) << s.log.Text();
    EXPECT_TRUE(Answered(good));
  }
}

TEST(BadFrames, AFrameAtTheLimitIsServedAndTheRelationChannelIsNeverCutForSilence) {
  EmbeddedServer s(EmbeddedServer::kIdle);
  RawClient im(s.im());
  RawClient big(s.game());
  // A heartbeat whose body fills the limit: the bytes after its field are ignored.
  std::vector<uint8_t> body(kMaxFrameBody, 0);
  ASSERT_TRUE(big.WriteFrame(1001, body));
  auto answer = big.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 1002);
  // The game channel's idle time-out does not apply to the relation channel.
  std::this_thread::sleep_for(EmbeddedServer::kIdle * 2);
  EXPECT_FALSE(im.ClosedByServer(10ms));
  for (const std::string& line : s.log.Lines()) {
    EXPECT_FALSE(line.starts_with("im#") && line.find("closed") != std::string::npos) << line;
  }
}

TEST(BadFrames, AHeaderClaimingAMebibyteHoldsNoMoreThanAReadChunk) {
  EmbeddedServer s;
  RawClient bad(s.game());
  RawClient good(s.game());
  std::vector<uint8_t> heartbeat = MakeFrame(1001, std::vector<uint8_t>(kMaxFrameBody, 0));
  alloc::ResetLargestAllocation();
  ASSERT_TRUE(bad.Write(std::span(heartbeat).first(kFrameHeaderSize + 10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server reads what came
  // A round trip on another connection, which the server's one thread serves after that read.
  ASSERT_TRUE(good.WriteFrame(1001, std::vector<uint8_t>{0, 0}));
  ASSERT_TRUE(good.Read());
  EXPECT_LE(alloc::LargestAllocation(), 64u * 1024) << "the body was sized from its header";
  // The rest comes and the heartbeat is answered.
  ASSERT_TRUE(bad.Write(std::span(heartbeat).subspan(kFrameHeaderSize + 10)));
  auto answer = bad.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 1002);
}

TEST(BadFrames, AClientThatReadsNothingIsCutAtItsSendQueueLimit) {
  EmbeddedServer s;
  RawClient flood(s.game());
  ASSERT_NE(GuestEnter(flood, "flood", GuestSecret("flood")), 0u);
  // Ranking pages are asked for and never read; the kernel's buffers fill, then the queue.
  C2LRequestRankList request{.uiStart = 1, .uiRankType = 1};
  std::vector<uint8_t> many;
  BinaryWriter w;
  Encode(w, request);
  for (int i = 0; i < 200; ++i) AppendFrame(many, 1022, w.Bytes());
  TcpClientRuntime good(s.game(), s.im(), kHeartbeat);
  ASSERT_NE(good.GuestEnter("steady", GuestSecret("steady")), 0u);
  bool cut = false;
  for (int round = 0; round < 2000 && !cut; ++round) {
    flood.Write(many);
    cut = s.log.Has("send queue over its limit");
  }
  EXPECT_TRUE(s.log.WaitFor("send queue over its limit of 4194304 bytes"));
  EXPECT_TRUE(Answered(good));
}

}  // namespace
}  // namespace orbit::testing
