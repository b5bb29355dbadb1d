#pragma once

#include <cstdint>
#include <span>

namespace orbit {

// The two connections of the host: the game channel (login and game servers) and the
// instant-messaging channel (relation server).
enum class Channel : uint8_t { Game, IM };

// Outbound side of the host transport (LENetworkMgr): queues one message and reports nothing.
class HostTransport {
 public:
  virtual ~HostTransport() = default;
  virtual void Send(Channel channel, uint16_t id, std::span<const uint8_t> body) = 0;
};

// Inbound side: the transport hands every received message here, one call per message, on
// the main thread. The runtime implements it by calling NetworkDispatch.
class InboundSink {
 public:
  virtual ~InboundSink() = default;
  virtual void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) = 0;
};

}  // namespace orbit
