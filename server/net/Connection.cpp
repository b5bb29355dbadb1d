/*
 * Runs one socket as two chains of asynchronous steps: one reads a header, then its body, hands
 * the frame over and starts again; the other writes queued frames. Each pending operation holds a
 * shared_ptr to the connection, which keeps it alive until the callback has run. Close clears
 * open_, and the callbacks of both chains check it before they start more work.
 */
#include "server/net/Connection.hpp"

#include "orbit/platform/services/Log.hpp"

namespace orbit::server {

// idle_ is built from socket_, not from the parameter, which has been moved from by then. limits,
// handler and log are kept as references and must outlive the connection.
Connection::Connection(asio::ip::tcp::socket socket, Channel channel, uint64_t number,
                       const ChannelLimits& limits, FrameHandler& handler, Log& log)
    : socket_(std::move(socket)),
      idle_(socket_.get_executor()),
      channel_(channel),
      number_(number),
      limits_(limits),
      handler_(handler),
      log_(log) {
  who_ = std::string(channel == Channel::Game ? "game#" : "im#") + std::to_string(number);
  asio::error_code ec;
  auto peer = socket_.remote_endpoint(ec);
  if (!ec) who_ += " " + peer.address().to_string() + ":" + std::to_string(peer.port());
}

// A shared_ptr must own the connection before this call, because shared_from_this throws
// otherwise.
void Connection::Start() {
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  if (limits_.keepAlive) socket_.set_option(asio::socket_base::keep_alive(true), ignored);
  log_.Print(who_ + " connected");
  ArmIdle();
  ReadHeader();
}

void Connection::Close(std::string_view reason) {
  if (!open_) return;
  // Cleared before OnClosed runs, so a handler that calls Close or SendFrame again returns at
  // once.
  open_ = false;
  log_.Print(who_ + " closed: " + std::string(reason));
  asio::error_code ignored;
  idle_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);  // the queue goes with the connection: a write may still hold its front
  handler_.OnClosed(*this);
}

void Connection::ArmIdle() {
  if (limits_.idleTimeout.count() <= 0) return;
  // A new expiry cancels the wait before it, whose callback then gets an error code and does
  // nothing.
  idle_.expires_after(limits_.idleTimeout);
  idle_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
    if (!ec) self->Close("idle for " + std::to_string(self->limits_.idleTimeout.count()) + " ms");
  });
}

void Connection::ReadHeader() {
  asio::async_read(
      socket_, asio::buffer(header_),
      [self = shared_from_this()](const asio::error_code& ec, size_t n) {
        if (!self->open_) return;
        if (ec) {
          // End of stream before any header byte is a normal end between frames; after a partial
          // header it counts as a failed read.
          return self->Close(ec == asio::error::eof && n == 0 ? std::string("peer closed")
                                                              : "read failed: " + ec.message());
        }
        FrameHeader h = DecodeFrameHeader(self->header_);
        if (h.length > kMaxFrameBody) {
          return self->Close("frame of " + std::to_string(h.length) +
                             " bytes is over the limit of " + std::to_string(kMaxFrameBody));
        }
        self->id_ = h.id;
        self->body_.resize(h.length);
        self->ReadBody();
      });
}

void Connection::ReadBody() {
  asio::async_read(socket_, asio::buffer(body_),
                   [self = shared_from_this()](const asio::error_code& ec, size_t) {
                     if (!self->open_) return;
                     if (ec) return self->Close("read failed inside a frame: " + ec.message());
                     self->ArmIdle();  // a complete frame is a sign of life
                     // body_ is reused for the next frame, so the span holds good only during
                     // OnFrame. The handler may close the connection, hence the check before
                     // reading on.
                     self->handler_.OnFrame(*self, self->id_, self->body_);
                     if (self->open_) self->ReadHeader();
                   });
}

void Connection::SendFrame(uint16_t id, std::span<const uint8_t> body) {
  if (!open_) return;
  size_t size = kFrameHeaderSize + body.size();
  if (queuedBytes_ + size > limits_.maxSendQueueBytes) {
    return Close("send queue over its limit of " + std::to_string(limits_.maxSendQueueBytes) +
                 " bytes");
  }
  auto header = EncodeFrameHeader(id, static_cast<uint32_t>(body.size()));
  // The body is copied because the write outlasts this call, while Send reuses writer_ for its
  // next record.
  std::vector<uint8_t> frame;
  frame.reserve(size);
  frame.insert(frame.end(), header.begin(), header.end());
  frame.insert(frame.end(), body.begin(), body.end());
  queue_.push_back(std::move(frame));
  queuedBytes_ += size;
  WriteNext();
}

void Connection::WriteNext() {
  // One write at a time keeps the frames whole and in order. The front buffer stays put meanwhile,
  // since push_back on a deque does not move its elements.
  if (writing_ || queue_.empty()) return;
  writing_ = true;
  asio::async_write(socket_, asio::buffer(queue_.front()),
                    [self = shared_from_this()](const asio::error_code& ec, size_t) {
                      self->writing_ = false;
                      if (!self->open_) return;
                      if (ec) return self->Close("write failed: " + ec.message());
                      self->queuedBytes_ -= self->queue_.front().size();
                      self->queue_.pop_front();
                      self->WriteNext();
                    });
}

}  // namespace orbit::server
