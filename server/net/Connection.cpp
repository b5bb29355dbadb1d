/*
 * Carries one client connection from its connected line to its closed line. Frames come up from
 * the link through OnFrame, which re-arms the idle timer and passes them to the handler; answers
 * go down through SendBody, straight to the link or into a buffer while the output gate holds. The
 * timers and the link both end the connection through Close, which acts once. Start needs an
 * object already owned by a shared_ptr, because the timers take shared_from_this.
 */
#include "server/net/Connection.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/text/NumberText.hpp"
#include "server/net/ServerBudget.hpp"

namespace orbit::server {

namespace {

std::string Who(const asio::ip::tcp::endpoint& peer, Channel channel, uint64_t number) {
  std::string who = (channel == Channel::Game ? "game#" : "im#") + U64ToText(number);
  // An IPv6 address in brackets, so its port cannot be read as one of its groups.
  asio::ip::address shown = ShownAddress(peer.address());
  who += shown.is_v6() ? " [" + shown.to_string() + "]:" : " " + shown.to_string() + ":";
  who += U64ToText(peer.port());
  return who;
}

}  // namespace

// The limits, the handler and the log are kept as references, so they must outlive the connection.
Connection::Connection(asio::ip::tcp::socket socket, const asio::ip::tcp::endpoint& peer,
                       Channel channel, uint64_t number, const ChannelLimits& limits,
                       SharedBudget* shared, FrameHandler& handler, Log& log, OutputGate* gate)
    : idle_(socket.get_executor()),
      login_(socket.get_executor()),
      channel_(channel),
      number_(number),
      limits_(limits),
      handler_(handler),
      log_(log),
      who_(Who(peer, channel, number)),
      address_(AddressKey(peer.address())),
      gate_(gate) {
  link_ = std::make_shared<FramedConnection>(std::move(socket), static_cast<FrameSink&>(*this),
                                             FrameLimits{.sendBudget = limits.maxSendQueueBytes,
                                                         .frameTimeout = limits.frameTimeout,
                                                         .keepAlive = limits.keepAlive,
                                                         .shared = shared},
                                             who_, log);
}

Connection::~Connection() {
  link_->Close();  // it may outlive us by a pending operation, but calls us no more
}

void Connection::Start() {
  log_.Print(who_ + " connected");
  ArmIdle();
  ArmLogin();
  link_->Start();
}

void Connection::Close(std::string_view reason) {
  // The flag falls before the link and the handler are called, so a call back into Close returns
  // here and OnClosed runs once; the listener's budget count relies on that.
  if (!open_) return;
  open_ = false;
  log_.Print(who_ + " closed: " + std::string(reason));
  idle_.cancel();
  login_.cancel();
  link_->Close();  // what waits to be written goes with the connection
  handler_.OnClosed(*this);
}

void Connection::SendBody(MsgEnum id, std::span<const uint8_t> body) {
  // Once a frame is held, later ones queue behind it even if the gate has opened meanwhile, or
  // they would overtake it.
  if (held_.empty() && (gate_ == nullptr || !gate_->Holding())) {
    link_->Send(ToWire(id), body);
    return;
  }
  if (held_.empty()) gate_->Held(*this);  // released with the others of this holding
  AppendFrame(held_, ToWire(id), body);
}

void Connection::ReleaseHeld() {
  if (held_.empty()) return;
  // A connection closed while its frames were held sends none of them, but the buffer is still
  // emptied.
  if (open_) link_->SendFrames(held_);
  held_.clear();
  // Clearing keeps the capacity, so a buffer that a burst has grown past kKeptOutput is swapped
  // away to give its memory back.
  if (held_.capacity() > FramedConnection::kKeptOutput) std::vector<uint8_t>().swap(held_);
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
  // A new expiry cancels the wait before it, whose handler then sees an error and does nothing;
  // that is how each frame moves the deadline.
  idle_.expires_after(limits_.idleTimeout);
  idle_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
    if (!ec) self->Close("idle for " + U64ToText(self->limits_.idleTimeout.count()) + " ms");
  });
}

void Connection::ArmLogin() {
  if (limits_.loginTimeout.count() <= 0) return;
  login_.expires_after(limits_.loginTimeout);
  login_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
    // Entering does not cancel this timer; it runs out later and finds a nonzero accountId.
    if (ec || self->accountId != 0) return;
    self->Close("not entered within " + U64ToText(self->limits_.loginTimeout.count()) + " ms");
  });
}

void Connection::OnFrame(uint16_t id, std::span<const uint8_t> body) {
  ArmIdle();  // a complete frame is a sign of life
  handler_.OnFrame(*this, id, body);
}

}  // namespace orbit::server
