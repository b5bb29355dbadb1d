#include "server/net/Connection.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::server {

namespace {

std::string Who(asio::ip::tcp::socket& socket, Channel channel, uint64_t number) {
  std::string who = (channel == Channel::Game ? "game#" : "im#") + U64ToText(number);
  asio::error_code ec;
  auto peer = socket.remote_endpoint(ec);
  if (!ec) who += " " + peer.address().to_string() + ":" + U64ToText(peer.port());
  return who;
}

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, Channel channel, uint64_t number,
                       const ChannelLimits& limits, FrameHandler& handler, Log& log)
    : idle_(socket.get_executor()),
      channel_(channel),
      number_(number),
      limits_(limits),
      handler_(handler),
      log_(log),
      who_(Who(socket, channel, number)) {
  link_ = std::make_shared<FramedConnection>(
      std::move(socket), static_cast<FrameSink&>(*this),
      FrameLimits{.sendBudget = limits.maxSendQueueBytes, .keepAlive = limits.keepAlive}, who_,
      log);
}

Connection::~Connection() {
  link_->Close();  // it may outlive us by a pending operation, but calls us no more
}

void Connection::Start() {
  log_.Print(who_ + " connected");
  ArmIdle();
  link_->Start();
}

void Connection::Close(std::string_view reason) {
  if (!open_) return;
  open_ = false;
  log_.Print(who_ + " closed: " + std::string(reason));
  idle_.cancel();
  link_->Close();  // what waits to be written goes with the connection
  handler_.OnClosed(*this);
}

void Connection::CloseTelling(int32_t reason, std::string_view text) {
  if (!open_) return;
  writer_.Clear();
  Encode(writer_, G2HClosing{.reason = reason, .text = std::string(text)});
  link_->Send(kHostClosingId, writer_);
  link_->CloseWhenWritten();
  Close(text);
}

void Connection::ArmIdle() {
  if (limits_.idleTimeout.count() <= 0) return;
  idle_.expires_after(limits_.idleTimeout);
  idle_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
    if (!ec) self->Close("idle for " + U64ToText(self->limits_.idleTimeout.count()) + " ms");
  });
}

void Connection::OnFrame(uint16_t id, std::span<const uint8_t> body) {
  ArmIdle();  // a complete frame is a sign of life
  handler_.OnFrame(*this, id, body);
}

}  // namespace orbit::server
