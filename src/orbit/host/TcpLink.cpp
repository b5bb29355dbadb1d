/*
 * Passes waits on to the TCP transport, and builds that transport from one host and two ports.
 */
#include "orbit/host/TcpLink.hpp"

#include <chrono>

namespace orbit::host {

TcpLink::TcpLink(const std::string& host, uint16_t gamePort, uint16_t imPort, Log& log,
                 TcpTransportOptions options)
    : where_(host + ":" + std::to_string(gamePort) + "," + std::to_string(imPort)),
      transport_(
          [&] {
            // The host and ports replace any endpoints already in the caller's options.
            options.game = {host, gamePort};
            options.im = {host, imPort};
            return options;
          }(),
          log) {}

bool TcpLink::Wait(int timeoutMs) {
  // A negative time-out becomes zero.
  return transport_.WaitInbound(std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0));
}

}  // namespace orbit::host
