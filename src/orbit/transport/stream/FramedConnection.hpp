#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbit {

class BinaryWriter;
class Log;

// Buffer memory several connections on one I/O thread draw on together: each connection holds
// up to `allowance` bytes of its own, and what it holds beyond that counts against `limit`. A
// connection whose input or output would take the total past the limit ends instead.
struct SharedBudget {
  size_t limit = SIZE_MAX;
  size_t allowance = 64 * 1024;
  size_t drawn = 0;      // beyond the allowances, now
  size_t peakDrawn = 0;  // the most `drawn` has been
  size_t held = 0;       // every buffer of every connection, allowances included
};

// What one connection may hold for its peer.
struct FrameLimits {
  // Frames waiting to be written, counted as the memory their buffers hold (capacity, not
  // payload): a peer that reads nothing can make us hold this much and no more.
  size_t sendBudget = 4u << 20;
  // A frame whose first byte came this long ago and that is still not whole ends the
  // connection, however slowly its bytes keep coming; zero: no limit.
  std::chrono::milliseconds frameTimeout{0};
  bool keepAlive = false;
  SharedBudget* shared = nullptr;  // outlives the connection; nullptr: none
};

// Where a connection's frames and its end go. Called on the connection's I/O thread only.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // One whole frame; the body is valid during the call only. The sink may send, and may close
  // the connection, from inside the call.
  virtual void OnFrame(uint16_t id, std::span<const uint8_t> body) = 0;
  // The connection ended by itself (the peer, a fault, its budget), with the reason in words
  // ("peer closed", "frame of 2000000 bytes is over the limit of 1048576"). Never called after
  // Close.
  virtual void OnEnded(std::string_view reason) = 0;
};

// One framed TCP connection (docs/protocol.md, "Frames"), what the client's transport and the
// server both speak through:
// - reading waits for the socket to be readable and takes what is there, so a connection that
//   sends nothing holds no buffer; the input grows as bytes arrive (never from a header's
//   claimed length), a header over the limit ends the connection at once, and every whole
//   frame in the buffer is handed to the sink in place, without a copy;
// - frames sent in one turn of the loop go out in one write; frames sent while a write is in
//   flight wait in a second buffer and go out together after it;
// - the output buffers are held to the budget, and a big one is given back once written;
// - every buffer counts against the shared budget, when there is one, and a frame that starts
//   must come whole within the frame time-out.
// Lives on one I/O thread; shared ownership keeps it alive while an operation is pending. Its
// owner calls Close before the sink goes.
class FramedConnection : public std::enable_shared_from_this<FramedConnection> {
 public:
  // A read takes at most what the buffer has free, and the buffer starts at this size.
  static constexpr size_t kReadChunk = 4096;
  // An output buffer larger than this is given back once it has been written.
  static constexpr size_t kKeptOutput = 64 * 1024;
  // The most frames handed to the sink in one turn of the loop: a peer that sends many at once
  // waits for the other connections' turns between each batch (and is read again once its
  // input is drained).
  static constexpr size_t kFramesPerTurn = 32;

  // `name` opens the connection's own log lines ("game#3 127.0.0.1:51234"); log must outlive it.
  FramedConnection(asio::ip::tcp::socket socket, FrameSink& sink, FrameLimits limits,
                   std::string name, Log& log);
  ~FramedConnection();
  FramedConnection(const FramedConnection&) = delete;
  FramedConnection& operator=(const FramedConnection&) = delete;

  void Start();  // sets the socket's options and starts reading
  // Closes the socket and drops what waits to be written; the sink hears nothing more. After
  // CloseWhenWritten it does nothing: the last word still goes out.
  void Close();
  // Stops reading and closes once what waits to be written has gone out (a last word to the
  // peer), or after kLastWordTime at most; the sink hears nothing more, so its owner may go.
  void CloseWhenWritten();
  static constexpr std::chrono::milliseconds kLastWordTime{2000};
  bool Open() const { return open_; }

  // Queues one frame. False when the connection is closed, or when the frame does not fit the
  // budget: the connection then ends ("send queue over its limit of N bytes").
  bool Send(uint16_t id, std::span<const uint8_t> body);
  // The body a writer holds; a writer that failed (a text or list over 65535) is logged and
  // nothing is sent.
  bool Send(uint16_t id, const BinaryWriter& body);
  // Whole frames, as AppendFrame builds them, queued in one piece.
  bool SendFrames(std::span<const uint8_t> frames);

  // The memory the connection's buffers hold now: input and both outputs.
  size_t HeldBytes() const;
  // Writes started since the connection opened (each one system call unless the kernel's buffer
  // is full).
  uint64_t Writes() const { return writes_; }
  const std::string& name() const { return name_; }
  asio::ip::tcp::socket& socket() { return socket_; }

 private:
  // The input: bytes from begin_ to end_ of an uninitialised block that grows as they arrive.
  class InputBuffer {
   public:
    std::span<const uint8_t> Data() const { return {data_.get() + begin_, end_ - begin_}; }
    bool Empty() const { return begin_ == end_; }
    size_t Capacity() const { return capacity_; }
    // The capacity after Prepare(atLeast): this block's, or the one it would grow to.
    size_t CapacityFor(size_t atLeast) const;
    // Room for at least `atLeast` more bytes at the end; the returned span is all the room.
    std::span<uint8_t> Prepare(size_t atLeast);
    void Commit(size_t n) { end_ += n; }
    void Consume(size_t n);
    void Release();

   private:
    std::unique_ptr<uint8_t[]> data_;
    size_t capacity_ = 0;
    size_t begin_ = 0;
    size_t end_ = 0;
  };

  void WaitReadable();
  void OnReadable(const asio::error_code& ec);
  // Hands the whole frames in the input to the sink, at most kFramesPerTurn; false when more
  // whole frames wait (Deliver then comes back for them after the other handlers).
  bool DeliverFrames();
  void Deliver();
  bool MakeRoom(size_t bytes);
  // The most this connection may hold under the shared budget (SIZE_MAX without one).
  size_t SharedCeiling() const;
  void EndOverShared();
  // Tells the shared budget what the buffers hold now.
  void Account();
  // Starts the frame deadline when a frame has begun and is not whole, and stops it when the
  // input is empty.
  void WatchPartialFrame();
  void ScheduleFlush();
  void Flush();
  void End(std::string_view reason);
  void Shut();

  asio::ip::tcp::socket socket_;
  FrameSink& sink_;
  FrameLimits limits_;
  std::string name_;
  Log& log_;
  InputBuffer input_;
  std::vector<uint8_t> writing_;  // the frames of the write in flight
  std::vector<uint8_t> pending_;  // frames queued since that write began
  asio::steady_timer frameDeadline_;
  uint64_t writes_ = 0;
  uint64_t delivered_ = 0;  // frames handed to the sink
  uint64_t watched_ = 0;    // delivered_ when the deadline of the frame coming now started
  size_t reportedHeld_ = 0;
  size_t reportedDrawn_ = 0;
  bool watching_ = false;
  bool inFlight_ = false;
  bool flushPosted_ = false;
  bool open_ = true;
  bool closing_ = false;  // CloseWhenWritten: the sink is gone
  std::unique_ptr<asio::steady_timer> lastWord_;
};

}  // namespace orbit
