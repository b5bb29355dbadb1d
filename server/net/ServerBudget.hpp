#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "orbit/transport/stream/FramedConnection.hpp"
#include "server/net/ChannelLimits.hpp"
#include "server/net/OutputGate.hpp"
#include "server/net/RefusalLog.hpp"

namespace orbit {
class Log;
}

namespace orbit::server {

// What the connections of both channels spend together: how many are open, in all and per
// address, and the buffer memory they draw beyond their allowances (ServerLimits); and the gate
// their answers wait at behind a group commit. One per
// server, on its I/O thread; it outlives every connection (the I/O context included, whose
// pending operations may hold a connection to the end).
class ServerBudget {
 public:
  using Time = std::chrono::steady_clock::time_point;

  ServerBudget(const ServerLimits& limits, Log& log);

  // Counts a new connection from `address` (under its AddressKey). At a limit it gives false and
  // logs the refusal: at most one line per refusalLogInterval, which counts the refusals not logged
  // since.
  bool Admit(const asio::ip::address& address, Time now = std::chrono::steady_clock::now());
  void Release(const asio::ip::address& address);

  SharedBudget& buffers() { return buffers_; }
  const SharedBudget& buffers() const { return buffers_; }
  OutputGate& output() { return output_; }
  const ServerLimits& limits() const { return limits_; }
  size_t OpenConnections() const { return open_; }
  size_t OpenFrom(const asio::ip::address& address) const;
  uint64_t Refused() const { return refused_; }

 private:
  void Refuse(const asio::ip::address& address, const std::string& why, Time now);

  ServerLimits limits_;
  RefusalLog refusals_;
  SharedBudget buffers_;
  OutputGate output_;
  std::unordered_map<asio::ip::address, size_t> perAddress_;
  size_t open_ = 0;
  uint64_t refused_ = 0;
};

// The peer's address as the log shows it beside a connection: an IPv4 address reached over
// IPv6 (::ffff:a.b.c.d) as itself, an IPv6 address whole.
asio::ip::address ShownAddress(const asio::ip::address& address);
// The address a peer is counted under, in the connection caps and the per-address login rates:
// an IPv4 peer as its address (reached over IPv6 too, ::ffff:a.b.c.d), an IPv6 peer as its /64
// (the host half zeroed), since one subscriber or machine is given a whole /64 and may take a
// new address in it for every connection.
asio::ip::address AddressKey(const asio::ip::address& address);
// The key's text, for the rates' keys and the refusals' log lines: "127.0.0.2",
// "2001:db8:1:2::/64".
std::string AddressKeyText(const asio::ip::address& address);

}  // namespace orbit::server
