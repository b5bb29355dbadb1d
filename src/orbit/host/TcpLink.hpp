#pragma once

#include <cstdint>
#include <string>

#include "orbit/host/HostLink.hpp"
#include "orbit/transport/tcp/TcpTransport.hpp"

namespace orbit::host {

// The TCP transport to a running orbit-server, on both channels. The transport's own lines
// (connections made and lost) go to `log`, which must outlive the link.
class TcpLink final : public HostLink {
 public:
  TcpLink(const std::string& host, uint16_t gamePort, uint16_t imPort, Log& log,
          TcpTransportOptions options = {});

  HostTransport& Transport() override { return transport_; }
  bool Online() const override { return true; }
  bool Up(Channel channel) const override { return transport_.Connected(channel); }
  uint64_t Connects(Channel channel) const override { return transport_.ConnectCount(channel); }
  void Hold(bool held) override { transport_.Hold(held); }
  bool Wait(int timeoutMs) override;
  void Take(std::vector<uint8_t>& batch) override { transport_.TakeInbound(batch); }
  std::string Describe() const override { return "orbit-server at " + where_; }

 private:
  std::string where_;
  TcpTransport transport_;
};

}  // namespace orbit::host
