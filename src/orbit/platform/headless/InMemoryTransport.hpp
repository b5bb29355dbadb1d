#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"

namespace orbit {

// One message as it crosses a transport.
struct Frame {
  Channel channel = Channel::Game;
  uint16_t id = 0;
  std::vector<uint8_t> body;
};

// An in-memory pair: the client side is a HostTransport, the test peer reads what the client
// sent and queues what the client should receive. Inbound frames are delivered on Pump(), as
// a host delivers them on a later tick of its main thread.
class InMemoryTransport final : public HostTransport {
 public:
  void Send(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

  // Where Pump delivers inbound frames; without a sink, frames stay queued.
  void Connect(InboundSink* sink) { sink_ = sink; }

  // Test-peer side.
  void PeerSend(Channel channel, uint16_t id, std::span<const uint8_t> body);
  const std::vector<Frame>& Sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  size_t PendingInbound() const { return inbound_.size(); }

  // Delivers every queued inbound frame (and those queued while delivering); returns how many.
  size_t Pump();

 private:
  InboundSink* sink_ = nullptr;
  std::vector<Frame> sent_;
  std::deque<Frame> inbound_;
};

}  // namespace orbit
