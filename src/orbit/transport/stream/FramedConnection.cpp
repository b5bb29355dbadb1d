/*
 * Carries length-prefixed frames over one TCP socket: a readable socket fills input_, whole frames
 * go to the sink, and the next wait starts once they are delivered. Sends gather in pending_,
 * which swaps with writing_ when a write begins, so one write runs at a time. The capacity of
 * these three buffers, not their fill, is charged to a budget that connections may share. Each
 * asynchronous handler keeps the connection alive through a shared_ptr and learns from open_
 * whether Shut ran meanwhile.
 */
#include "orbit/transport/stream/FramedConnection.hpp"

#include <algorithm>
#include <cstring>

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit {

// Gives the capacity Prepare would end with, so growth can be checked against the budget before it
// happens. With capacity 100, 80 bytes unread and 50 wanted, it is max(200, 130) = 200.
size_t FramedConnection::InputBuffer::CapacityFor(size_t atLeast) const {
  size_t used = end_ - begin_;  // what stays after the move to the front
  if (capacity_ - used >= atLeast) return capacity_;
  return std::max(capacity_ * 2, used + atLeast);
}

std::span<uint8_t> FramedConnection::InputBuffer::Prepare(size_t atLeast) {
  if (capacity_ - end_ < atLeast && begin_ != 0) {
    // What is left of a frame moves to the front before the block grows.
    std::memmove(data_.get(), data_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (capacity_ - end_ < atLeast) {
    size_t grown = CapacityFor(atLeast);
    auto block = std::make_unique_for_overwrite<uint8_t[]>(grown);
    if (end_ != 0) std::memcpy(block.get(), data_.get(), end_);
    data_ = std::move(block);
    capacity_ = grown;
  }
  return {data_.get() + end_, capacity_ - end_};
}

void FramedConnection::InputBuffer::Consume(size_t n) {
  begin_ += n;
  // An emptied buffer restarts at the front; the consumed bytes stay intact, which DeliverFrames
  // relies on.
  if (begin_ == end_) begin_ = end_ = 0;
}

void FramedConnection::InputBuffer::Release() {
  data_.reset();
  capacity_ = begin_ = end_ = 0;
}

FramedConnection::FramedConnection(asio::ip::tcp::socket socket, FrameSink& sink,
                                   FrameLimits limits, std::string name, Log& log)
    : socket_(std::move(socket)),
      sink_(sink),
      limits_(limits),
      name_(std::move(name)),
      log_(log),
      frameDeadline_(socket_.get_executor()) {}

FramedConnection::~FramedConnection() {
  // A write in flight when the loop stopped may still hold its buffer.
  if (SharedBudget* b = limits_.shared) {
    // Takes off what Account last reported, not the present capacities, so the sums lose exactly
    // what was added; the budget must outlive the connection.
    b->held -= reportedHeld_;
    b->drawn -= reportedDrawn_;
  }
}

// The connection must already be owned by a shared_ptr, since WaitReadable calls shared_from_this.
void FramedConnection::Start() {
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  if (limits_.keepAlive) socket_.set_option(asio::socket_base::keep_alive(true), ignored);
  // Reads are taken without blocking once the socket says it is readable.
  socket_.non_blocking(true, ignored);
  WaitReadable();
}

void FramedConnection::Close() {
  if (!closing_) Shut();  // a last word still goes out
}

void FramedConnection::Shut() {
  if (!open_) return;
  // Cleared first, so a second call returns at once and the handlers cancelled below find the
  // connection closed.
  open_ = false;
  if (lastWord_) lastWord_->cancel();
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  frameDeadline_.cancel();
  watching_ = false;
  input_.Release();
  // A write in flight still reads its buffer; it is given back when that write completes.
  if (!inFlight_) std::vector<uint8_t>().swap(writing_);
  std::vector<uint8_t>().swap(pending_);
  Account();
}

void FramedConnection::CloseWhenWritten() {
  if (!open_ || closing_) return;
  closing_ = true;
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_receive, ignored);
  // This frees the block that a body given to OnFrame lies in, so a sink must be done with the
  // body before it closes.
  input_.Release();
  if (!inFlight_ && !flushPosted_ && pending_.empty()) return Shut();
  // A peer that reads nothing does not hold the connection past this.
  lastWord_ = std::make_unique<asio::steady_timer>(socket_.get_executor(), kLastWordTime);
  lastWord_->async_wait([self = shared_from_this()](const asio::error_code& ec) {
    if (!ec) self->Shut();
  });
}

void FramedConnection::End(std::string_view reason) {
  if (!open_) return;
  auto self = shared_from_this();  // the sink may drop its hold on us
  // Shut comes before the report, so a Send made from OnEnded is refused.
  Shut();
  if (!closing_) sink_.OnEnded(reason);
}

void FramedConnection::WaitReadable() {
  socket_.async_wait(
      asio::socket_base::wait_read,
      [self = shared_from_this()](const asio::error_code& ec) { self->OnReadable(ec); });
}

void FramedConnection::OnReadable(const asio::error_code& waited) {
  if (!open_ || closing_) return;
  if (waited) return End("read failed: " + waited.message());
  if (size_t grown = input_.CapacityFor(kReadChunk); grown != input_.Capacity()) {
    if (HeldBytes() - input_.Capacity() + grown > SharedCeiling()) return EndOverShared();
  }
  std::span<uint8_t> room = input_.Prepare(kReadChunk);
  Account();
  asio::error_code ec;
  size_t got = socket_.read_some(asio::buffer(room.data(), room.size()), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) return WaitReadable();
  if (ec) {
    // With bytes left over a frame was cut short, so even eof is then a failed read.
    if (input_.Empty()) {
      return End(ec == asio::error::eof ? std::string("peer closed")
                                        : "read failed: " + ec.message());
    }
    return End("read failed inside a frame: " + ec.message());
  }
  input_.Commit(got);
  Deliver();
}

void FramedConnection::Deliver() {
  if (!DeliverFrames()) {
    // More whole frames wait: the other connections' turn first, then these, then the next read.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
      if (self->open_ && !self->closing_) self->Deliver();
    });
    return;
  }
  // The sink may have closed the connection inside OnFrame, or an oversized frame ended it.
  if (!open_) return;
  // After a big frame the block goes back; a small one stays for the next request.
  if (input_.Empty() && input_.Capacity() > kReadChunk) {
    input_.Release();
    Account();
  }
  WatchPartialFrame();
  WaitReadable();
}

// The count delivered_ names the frame being waited for: with 5 delivered, the partial one is
// watched as 5, and later bytes of it do not move the deadline. Once it is whole the count is 6,
// and the next partial frame starts a new deadline.
void FramedConnection::WatchPartialFrame() {
  if (limits_.frameTimeout.count() <= 0) return;
  if (input_.Empty()) {
    if (watching_) frameDeadline_.cancel();
    watching_ = false;
    return;
  }
  if (watching_ && watched_ == delivered_) return;  // the same frame, still coming
  watching_ = true;
  watched_ = delivered_;
  frameDeadline_.expires_after(limits_.frameTimeout);
  frameDeadline_.async_wait(
      [self = shared_from_this(), frame = delivered_](const asio::error_code& ec) {
        // A deadline that fired as its frame came whole is no longer the one watched.
        if (ec || !self->open_ || !self->watching_ || self->watched_ != frame) return;
        self->End("a frame not whole " + U64ToText(self->limits_.frameTimeout.count()) +
                  " ms after its first byte");
      });
}

// Returns false only when the turn's share is used up and another whole frame waits; true also
// covers a connection that has ended.
bool FramedConnection::DeliverFrames() {
  for (size_t n = 0; open_; ++n) {
    std::span<const uint8_t> bytes = input_.Data();
    if (bytes.size() < kFrameHeaderSize) return true;
    FrameHeader header = DecodeFrameHeader(bytes.first<kFrameHeaderSize>());
    // Refused on the header alone, before input_ would grow for the body.
    if (header.length > kMaxFrameBody) {
      End("frame of " + U64ToText(header.length) + " bytes is over the limit of " +
          U64ToText(kMaxFrameBody));
      return true;
    }
    if (bytes.size() - kFrameHeaderSize < header.length) return true;
    if (n == kFramesPerTurn) return false;
    // Consumed first: the bytes stay where they are until the next read makes room.
    input_.Consume(kFrameHeaderSize + header.length);
    ++delivered_;
    sink_.OnFrame(header.id, bytes.subspan(kFrameHeaderSize, header.length));
  }
  return true;
}

// Both send buffers share sendBudget: with a budget of 1000 and writing_ at 600, 400 are left for
// pending_. If that has a capacity of 300 and 350 are needed, doubling to 600 is cut to 400. A
// need past the limit ends the connection, so OnEnded may run inside Send.
bool FramedConnection::MakeRoom(size_t bytes) {
  size_t needed = pending_.size() + bytes;
  if (needed <= pending_.capacity()) return true;
  size_t left =
      limits_.sendBudget > writing_.capacity() ? limits_.sendBudget - writing_.capacity() : 0;
  if (needed > left) {
    End("send queue over its limit of " + U64ToText(limits_.sendBudget) + " bytes");
    return false;
  }
  size_t grown = std::min(std::max(needed, pending_.capacity() * 2), left);
  if (limits_.shared != nullptr) {
    size_t others = HeldBytes() - pending_.capacity();
    size_t ceiling = SharedCeiling();
    size_t most = ceiling > others ? ceiling - others : 0;
    if (needed > most) {
      EndOverShared();
      return false;
    }
    grown = std::min(grown, most);
  }
  // Reserved here so that appending does not let the vector pick a larger block than the budgets
  // allow.
  pending_.reserve(grown);
  Account();
  return true;
}

// The most this connection may hold: its allowance plus what the others leave of the limit. With a
// limit of 1000, 700 drawn by others and an allowance of 100, it is 400.
size_t FramedConnection::SharedCeiling() const {
  const SharedBudget* b = limits_.shared;
  if (b == nullptr) return SIZE_MAX;
  size_t others = b->drawn - reportedDrawn_;
  return b->allowance + (b->limit > others ? b->limit - others : 0);
}

void FramedConnection::EndOverShared() {
  End("buffers over the server's budget of " + U64ToText(limits_.shared->limit) + " bytes");
}

void FramedConnection::Account() {
  SharedBudget* b = limits_.shared;
  if (b == nullptr) return;
  size_t held = HeldBytes();
  // Only what is held beyond the allowance is drawn: 150 held with an allowance of 100 draws 50.
  size_t drawn = held > b->allowance ? held - b->allowance : 0;
  // The old share comes off before the new one is added: it is part of the sum, so the unsigned
  // subtraction cannot wrap.
  b->held = b->held - reportedHeld_ + held;
  b->drawn = b->drawn - reportedDrawn_ + drawn;
  b->peakDrawn = std::max(b->peakDrawn, b->drawn);
  reportedHeld_ = held;
  reportedDrawn_ = drawn;
}

bool FramedConnection::Send(uint16_t id, std::span<const uint8_t> body) {
  if (!open_ || closing_ || !MakeRoom(kFrameHeaderSize + body.size())) return false;
  AppendFrame(pending_, id, body);
  ScheduleFlush();
  return true;
}

bool FramedConnection::Send(uint16_t id, const BinaryWriter& body) {
  if (body.Failed()) {
    log_.Print(name_ + ": message " + U64ToText(id) +
               " not sent: a text or list is longer than 65535");
    return false;
  }
  return Send(id, body.Bytes());
}

bool FramedConnection::SendFrames(std::span<const uint8_t> frames) {
  if (!open_ || closing_ || !MakeRoom(frames.size())) return false;
  pending_.insert(pending_.end(), frames.begin(), frames.end());
  ScheduleFlush();
  return true;
}

size_t FramedConnection::HeldBytes() const {
  return input_.Capacity() + writing_.capacity() + pending_.capacity();
}

void FramedConnection::ScheduleFlush() {
  if (inFlight_ || flushPosted_) return;
  // Posted, so that every frame of this turn of the loop joins the one write.
  flushPosted_ = true;
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->flushPosted_ = false;
    self->Flush();
  });
}

void FramedConnection::Flush() {
  if (!open_ || inFlight_) return;
  if (pending_.empty()) {
    if (closing_) Shut();
    return;
  }
  // From here async_write reads writing_, so it must stay untouched until the handler runs; new
  // frames go to pending_, which takes over the emptied block.
  writing_.swap(pending_);
  inFlight_ = true;
  ++writes_;
  asio::async_write(socket_, asio::buffer(writing_),
                    [self = shared_from_this()](const asio::error_code& ec, size_t) {
                      self->inFlight_ = false;
                      if (!self->open_) {
                        std::vector<uint8_t>().swap(self->writing_);
                        return self->Account();
                      }
                      if (ec) return self->End("write failed: " + ec.message());
                      self->writing_.clear();
                      if (self->writing_.capacity() > kKeptOutput) {
                        std::vector<uint8_t>().swap(self->writing_);
                        self->Account();
                      }
                      // Frames sent during the write posted no flush of their own and would be
                      // left waiting without this call.
                      self->Flush();
                    });
}

}  // namespace orbit
