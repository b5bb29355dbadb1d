#pragma once

#include <asio.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/transport/stream/FramedConnection.hpp"
#include "server/net/ChannelLimits.hpp"
#include "server/net/OutputGate.hpp"

namespace orbit {
class Log;
}

namespace orbit::server {

class Connection;

// What the services see of the network: each complete frame of a connection, and its end.
class FrameHandler {
 public:
  virtual ~FrameHandler() = default;
  virtual void OnFrame(Connection& connection, uint16_t id, std::span<const uint8_t> body) = 0;
  virtual void OnClosed(Connection& connection) = 0;
};

// One client connection: a FramedConnection (the framing, the limit, the send budget, the frame
// deadline, its share of the server's buffer budget) with what the server adds, the channel, a
// number and the peer's address, the idle and log-in time-outs and the account it has entered
// as. Lives on the server's one I/O thread.
class Connection : public std::enable_shared_from_this<Connection>, private FrameSink {
 public:
  // `peer` is the socket's remote end; `shared` and `gate` (each may be nullptr) outlive the
  // connection.
  Connection(asio::ip::tcp::socket socket, const asio::ip::tcp::endpoint& peer, Channel channel,
             uint64_t number, const ChannelLimits& limits, SharedBudget* shared,
             FrameHandler& handler, Log& log, OutputGate* gate = nullptr);
  ~Connection() override;

  void Start();
  // Logs "<who> closed: <reason>" and closes; later calls do nothing.
  void Close(std::string_view reason);
  // As Close, but first tells the host why (G2HClosing, protocol/HostMessages.hpp), so that it
  // does not take the end for a restart and log in again; the socket closes once that is written.
  void CloseTelling(int32_t reason, std::string_view text);
  bool Open() const { return open_; }

  // A record that cannot be written (a text or list over 65535) is logged and not sent. While
  // the output gate holds, the frame waits behind the commit of the writes before it.
  template <Record T>
  void Send(MsgEnum id, const T& record) {
    writer_.Clear();
    Encode(writer_, record);
    if (writer_.Failed()) {
      link_->Send(ToWire(id), writer_);  // logged there, nothing sent
      return;
    }
    SendBody(id, writer_.Bytes());
  }
  // A body encoded before (a cached answer).
  void SendBody(MsgEnum id, std::span<const uint8_t> body);
  // Sends what the gate held (OutputGate::Release).
  void ReleaseHeld();

  Channel channel() const { return channel_; }
  uint64_t number() const { return number_; }
  // "game#3 127.0.0.1:51234", "im#4 [2001:db8::5]:40112"
  const std::string& who() const { return who_; }
  // The address the peer is counted under (AddressKey: an IPv6 peer's /64).
  const asio::ip::address& address() const { return address_; }

  // The account this connection has entered the game (or the relation service) as; 0 before a
  // valid enter. Still 0 when the log-in time-out comes, the connection is closed.
  uint64_t accountId = 0;

 private:
  void OnFrame(uint16_t id, std::span<const uint8_t> body) override;
  void OnEnded(std::string_view reason) override { Close(reason); }
  void ArmIdle();
  void ArmLogin();

  std::shared_ptr<FramedConnection> link_;
  asio::steady_timer idle_;
  asio::steady_timer login_;
  Channel channel_;
  uint64_t number_;
  const ChannelLimits& limits_;
  FrameHandler& handler_;
  Log& log_;
  std::string who_;
  asio::ip::address address_;
  bool open_ = true;
  BinaryWriter writer_;
  OutputGate* gate_;
  std::vector<uint8_t> held_;  // whole frames, while the gate holds
};

}  // namespace orbit::server
