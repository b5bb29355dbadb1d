/*
 * Keeps the two directions apart: Send appends to the list the peer reads, PeerSend to the queue
 * Pump empties in order, and both copy the body.
 */
#include "orbit/platform/headless/InMemoryTransport.hpp"

namespace orbit {

void InMemoryTransport::Send(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  sent_.push_back(Frame{channel, id, {body.begin(), body.end()}});
}

void InMemoryTransport::PeerSend(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  inbound_.push_back(Frame{channel, id, {body.begin(), body.end()}});
}

size_t InMemoryTransport::Pump() {
  size_t delivered = 0;
  while (sink_ != nullptr && !inbound_.empty()) {
    // Taken off the queue before delivery, so a sink that calls PeerSend or Pump cannot disturb
    // this frame.
    Frame frame = std::move(inbound_.front());
    inbound_.pop_front();
    sink_->OnInbound(frame.channel, frame.id, frame.body);
    ++delivered;
  }
  return delivered;
}

}  // namespace orbit
