#pragma once

#include <array>
#include <asio.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "server/net/ChannelLimits.hpp"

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

// One client connection (asio's chat-session shape): reads a header, checks the announced
// length against the frame limit, reads exactly that body, hands it to the handler; answers
// queue with one write in flight. Lives on the server's one I/O thread.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, Channel channel, uint64_t number,
             const ChannelLimits& limits, FrameHandler& handler, Log& log);

  void Start();
  // Logs "<who> closed: <reason>" and closes; later calls do nothing.
  void Close(std::string_view reason);
  bool Open() const { return open_; }

  template <Record T>
  void Send(MsgEnum id, const T& record) {
    writer_.Clear();
    Encode(writer_, record);
    SendFrame(ToWire(id), writer_.Bytes());
  }
  void SendFrame(uint16_t id, std::span<const uint8_t> body);

  Channel channel() const { return channel_; }
  uint64_t number() const { return number_; }
  const std::string& who() const { return who_; }  // "game#3 127.0.0.1:51234"

  // The account this connection has entered the game as; 0 before a valid enter.
  uint64_t accountId = 0;

 private:
  void ReadHeader();
  void ReadBody();
  void WriteNext();
  void ArmIdle();

  asio::ip::tcp::socket socket_;
  asio::steady_timer idle_;
  Channel channel_;
  uint64_t number_;
  const ChannelLimits& limits_;
  FrameHandler& handler_;
  Log& log_;
  std::string who_;
  std::array<uint8_t, kFrameHeaderSize> header_{};
  uint16_t id_ = 0;
  std::vector<uint8_t> body_;
  std::deque<std::vector<uint8_t>> queue_;
  size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool open_ = true;
  BinaryWriter writer_;
};

}  // namespace orbit::server
