#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "LoopbackPeer.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/host/TcpLink.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/protocol/Framing.hpp"

namespace orbit::host {
namespace {

// From the moment a frame has reached the transport (its one copy after the socket read),
// keeping it in the traffic history and handing it to the runtime copies nothing more: no
// block the size of the body is allocated anywhere, and the history holds the bytes as sent.
TEST(HostSessionInbound, AFrameCostsOneCopyAfterTheSocketRead) {
  testing::Peer game, im;
  CapturedLog transportLog;
  HostSession session(SessionOptions{},
                      std::make_unique<TcpLink>("127.0.0.1", game.port, im.port, transportLog));
  ASSERT_TRUE(game.Accept());
  ASSERT_TRUE(im.Accept());
  // The transport's connection lines come first; then only the frame can wake the link.
  for (int i = 0; i < 100 && !(session.Link().Up(Channel::Game) && session.Link().Up(Channel::IM));
       ++i) {
    session.Pump(20);
  }
  session.Pump(0);

  constexpr size_t kBody = 256 * 1024;
  constexpr uint16_t kId = 60001;  // no codec entry: the runtime logs it and drops it
  std::vector<uint8_t> body(kBody);
  for (size_t i = 0; i < kBody; ++i) body[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> frame;
  AppendFrame(frame, kId, body);
  game.Write(frame);
  ASSERT_TRUE(session.Link().Wait(5000));

  alloc::ResetLargestAllocation();
  ASSERT_EQ(session.Pump(0), 1u);
  EXPECT_LT(alloc::LargestAllocation(), kBody) << "the frame was copied after the transport";

  const TrafficHistory& traffic = session.Traffic();
  ASSERT_EQ(traffic.Size(), 1u);
  EXPECT_EQ(traffic[0].id, kId);
  EXPECT_EQ(traffic[0].direction, Direction::In);
  EXPECT_TRUE(std::equal(traffic[0].body.begin(), traffic[0].body.end(), body.begin(), body.end()));
  bool dispatched = false;
  for (const std::string& line : session.Host().log.Lines())
    dispatched = dispatched || line.find("60001") != std::string::npos;
  EXPECT_TRUE(dispatched) << "the runtime did not see the frame";
}

}  // namespace
}  // namespace orbit::host
