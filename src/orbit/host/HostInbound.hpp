#pragma once

#include <cstdint>
#include <span>

#include "orbit/platform/services/HostTransport.hpp"

namespace orbit {

class HeadlessHost;

// The lobby host's own reading of inbound messages, before NetworkDispatch: our server's host
// extensions (protocol/HostMessages.hpp) are taken here and never reach the script layer;
// everything else goes on to `next` (the runtime).
class HostInbound final : public InboundSink {
 public:
  HostInbound(HeadlessHost& host, InboundSink& next) : host_(host), next_(next) {}
  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

  int summaries = 0;  // match summaries taken

 private:
  HeadlessHost& host_;
  InboundSink& next_;
};

}  // namespace orbit
