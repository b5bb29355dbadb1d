#pragma once

#include <asio.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "orbit/platform/services/HostTransport.hpp"
#include "server/net/AcceptPause.hpp"
#include "server/net/ChannelLimits.hpp"
#include "server/net/Connection.hpp"

namespace orbit::server {

class ServerBudget;

// Accepts the connections of one channel on one address and keeps them until they close. A
// connection over the server's limits (ServerBudget) is closed as it is accepted; when the
// process is out of descriptors, accepting pauses (AcceptPause, for the budget's acceptPause).
class Listener final : private FrameHandler {
 public:
  // Binds and listens at once (port 0 takes an ephemeral port); throws asio::system_error.
  // `budget` outlives the listener and its connections.
  Listener(asio::io_context& io, Channel channel, const std::string& host, uint16_t port,
           ChannelLimits limits, ServerBudget& budget, FrameHandler& handler, Log& log);

  void Start();
  void Stop();  // closes the acceptor and every open connection

  uint16_t Port() const { return port_; }
  std::string Address() const { return address_; }
  size_t OpenConnections() const { return connections_.size(); }

 private:
  void Accept();
  void Accepted(asio::ip::tcp::socket socket);
  void OnFrame(Connection& c, uint16_t id, std::span<const uint8_t> body) override {
    handler_.OnFrame(c, id, body);
  }
  void OnClosed(Connection& c) override;

  asio::ip::tcp::acceptor acceptor_;
  AcceptPause pause_;
  Channel channel_;
  ChannelLimits limits_;
  ServerBudget& budget_;
  FrameHandler& handler_;
  Log& log_;
  uint16_t port_ = 0;
  std::string address_;
  uint64_t next_ = 1;
  std::unordered_map<uint64_t, std::shared_ptr<Connection>> connections_;
};

}  // namespace orbit::server
