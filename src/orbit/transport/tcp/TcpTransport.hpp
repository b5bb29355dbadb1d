#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"

namespace orbit {

class Log;

// An inbound batch: each frame a channel byte, then the frame as docs/protocol.md frames it.
void AppendInbound(std::vector<uint8_t>& batch, Channel channel, uint16_t id,
                   std::span<const uint8_t> body);
// Calls visit(channel, id, body) for each frame of a batch, in order; the bodies point into it.
void ForEachInbound(std::span<const uint8_t> batch,
                    const std::function<void(Channel, uint16_t, std::span<const uint8_t>)>& visit);

struct TcpEndpoint {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
};

struct TcpTransportOptions {
  TcpEndpoint game;  // login and game servers
  TcpEndpoint im;    // relation server
  // The game channel's heartbeat (1001); the server answers 1002 and cuts a silent connection.
  std::chrono::milliseconds heartbeat{10'000};
  // Reconnecting after a failed or lost connection waits reconnectMin, doubling up to
  // reconnectMax; a connection that is made resets the wait.
  std::chrono::milliseconds reconnectMin{100};
  std::chrono::milliseconds reconnectMax{5'000};
  // A connected channel holds its unwritten frames to this many bytes (FrameLimits' send
  // budget); a server that reads nothing for that long loses the connection, which then comes
  // back.
  size_t sendBudget = 4u << 20;
};

// The host transport over TCP: the game channel and the instant-messaging channel, each one
// FramedConnection (orbit/transport/stream), framed as docs/protocol.md says. Sockets live on an
// I/O thread of their own; received frames wait in a queue until the host drains it with Poll on
// its own thread, so the runtime is only ever called from the host's thread. Send may be called
// from that thread at any time; nothing waits for a channel that is down: a frame sent while its
// channel is down is dropped and logged, never sent later, so a host that must know checks
// Connected first and reports the send it could not make.
class TcpTransport final : public HostTransport {
 public:
  TcpTransport(TcpTransportOptions options, Log& log);  // starts connecting at once
  ~TcpTransport() override;
  TcpTransport(const TcpTransport&) = delete;
  TcpTransport& operator=(const TcpTransport&) = delete;

  void Send(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

  // Host thread: hands every received frame to the sink, in arrival order, and prints the
  // transport's log lines; returns the number of frames delivered.
  size_t Poll(InboundSink& sink);
  // Waits up to `timeout` for at least one frame (or log line), then polls.
  size_t WaitAndPoll(InboundSink& sink, std::chrono::milliseconds timeout);
  // Host thread: prints the transport's log lines and swaps `batch` (cleared first) with the
  // buffer the I/O thread has filled since the last call: every received frame in arrival order,
  // as AppendInbound writes them. The I/O thread's append is the only copy a frame's bytes see
  // after the socket read, so a host that keeps the batch (a traffic history) keeps that copy.
  void TakeInbound(std::vector<uint8_t>& batch);
  // Waits up to `timeout` until a frame or a log line has arrived; true when one has.
  bool WaitInbound(std::chrono::milliseconds timeout);

  // Host thread: held, both channels are closed and not reconnected (what is sent meanwhile is
  // dropped, as on a channel that is down); released, they connect again at once. For a host
  // the server has logged out, which should not come back until its user asks.
  void Hold(bool held);

  bool Connected(Channel channel) const;
  // How many times the channel has connected since the transport started.
  uint64_t ConnectCount(Channel channel) const;

 private:
  struct Impl;
  friend class TcpLink;
  // I/O thread: a received frame joins the inbound buffer; a log line joins the notes.
  void Deliver(Channel channel, uint16_t id, std::span<const uint8_t> body);
  void Note(std::string line);

  Log& log_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  // Received frames in arrival order, each a channel byte and then the frame as it came; the
  // host thread swaps the buffer with its own, so a steady stream reuses both.
  std::vector<uint8_t> inbound_;
  std::vector<std::string> notes_;
  std::vector<uint8_t> draining_;  // host thread only
  std::vector<std::string> drainingNotes_;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
};

}  // namespace orbit
