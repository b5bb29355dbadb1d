/*
 * Runs two TCP channels on one I/O thread and exchanges frames with the host thread through
 * swapped buffers. Outgoing frames are appended to a per-channel buffer, and a posted drain hands
 * them to that channel's link, which writes them to its connection or drops them while it is down.
 * Incoming frames and log lines from both links join queues under one mutex, which the host
 * empties by polling. Link state is touched only on the I/O thread once that thread runs, so
 * holding and stopping are posted to it; the two counters the host reads directly are atomic.
 */
#include "orbit/transport/tcp/TcpTransport.hpp"

#include <algorithm>
#include <asio.hpp>
#include <atomic>

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/transport/stream/FramedConnection.hpp"

namespace orbit {

namespace {

std::string_view ChannelName(Channel channel) {
  return channel == Channel::Game ? "game" : "im";
}

// The connection's own log lines, handed to the host thread like the transport's.
struct NoteLog final : Log {
  // Each line is copied into a string because the view need not outlive the call, while the note
  // waits for the host thread to print it.
  explicit NoteLog(std::function<void(std::string)> note) : note(std::move(note)) {}
  void Print(std::string_view line) override { note(std::string(line)); }
  std::function<void(std::string)> note;
};

// Frames the host thread has sent and the I/O thread has not yet taken, in one buffer.
struct Outbound {
  std::mutex mutex;
  std::vector<uint8_t> frames;
  bool posted = false;  // a drain is on its way to the I/O thread
};

}  // namespace

// One channel: connects and reconnects with back-off; a FramedConnection carries everything
// while it is up, and what is sent while it is down is dropped. Runs on the I/O thread only.
class TcpLink final : private FrameSink {
 public:
  TcpLink(asio::io_context& io, Channel channel, TcpEndpoint endpoint,
          const TcpTransportOptions& options, TcpTransport& transport, Outbound& outbound)
      : io_(io),
        channel_(channel),
        endpoint_(std::move(endpoint)),
        options_(options),
        transport_(transport),
        outbound_(outbound),
        log_([this](std::string line) { transport_.Note(std::move(line)); }),
        socket_(io),
        resolver_(io),
        retry_(io),
        heartbeat_(io),
        backoff_(options.reconnectMin) {}

  ~TcpLink() override { Stop(); }

  void Start() { Connect(); }

  // Held: the channel is closed and not reconnected until released, when it connects at once.
  void Hold(bool held) {
    // Repeating the current state does nothing, so a second release cannot start a second connect
    // beside the one under way.
    if (held == held_ || stopped_) return;
    held_ = held;
    if (held) {
      ++attempt_;  // what is under way now ends without a retry
      Close();
      transport_.Note(Named(" closed: held down until released"));
      return;
    }
    // A release starts from the shortest wait again, whatever the failures before the hold had
    // built it up to.
    backoff_ = options_.reconnectMin;
    Connect();
  }

  void Stop() {
    // Set before closing and never cleared: handlers that still run afterwards see it and neither
    // reconnect nor retry.
    stopped_ = true;
    Close();
  }

  // Takes what the host thread has sent since the last drain.
  void DrainOutbound() {
    {
      // The lock covers only the swap, so the host thread never waits for socket work. The flag is
      // cleared in the same locked step: a frame appended after the swap finds it false and posts
      // a new drain, so none is left behind.
      std::lock_guard lock(outbound_.mutex);
      taken_.swap(outbound_.frames);
      outbound_.posted = false;
    }
    Queue(taken_);
    taken_.clear();
  }

  // Written on the I/O thread and read from the host thread without the mutex, hence atomic.
  std::atomic<bool> connectedFlag{false};
  std::atomic<uint64_t> connects{0};

 private:
  std::string Named(std::string_view what) const {
    return std::string(ChannelName(channel_)).append(" channel").append(what);
  }

  void Queue(std::span<const uint8_t> frames) {
    if (frames.empty()) return;
    if (connection_) {
      connection_->SendFrames(frames);  // over the budget, the connection ends and comes back
      return;
    }
    // The buffer holds whole frames back to back, so walking from header to header counts them.
    // Bodies of 10 and 0 bytes advance by the header size plus 10, then by the header size alone,
    // giving 2.
    size_t dropped = 0;
    for (std::span<const uint8_t> rest = frames; !rest.empty(); ++dropped) {
      FrameHeader h = DecodeFrameHeader(rest.first<kFrameHeaderSize>());
      rest = rest.subspan(kFrameHeaderSize + h.length);
    }
    transport_.Note(Named(" is down: dropped ") + U64ToText(dropped) + " frames sent meanwhile");
  }

  // Ends the connection and whatever would make one.
  void Close() {
    asio::error_code ignored;
    retry_.cancel();
    heartbeat_.cancel();
    resolver_.cancel();
    socket_.close(ignored);
    if (connection_) connection_->Close();
    connection_.reset();
    connectedFlag = false;
  }

  // Each attempt has its number: a callback of an attempt a hold has ended does nothing.
  bool Current(uint64_t attempt) const { return !stopped_ && attempt == attempt_; }

  void Connect() {
    if (stopped_ || held_) return;
    // The handlers below capture this number by value, so once a hold or a later connect moves the
    // counter on, they recognise themselves as stale.
    uint64_t attempt = ++attempt_;
    resolver_.async_resolve(
        endpoint_.host, std::to_string(endpoint_.port),
        [this, attempt](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
          // Cancelling cannot recall a completion that is already queued, so the number is checked
          // here and again after the connect.
          if (!Current(attempt)) return;
          if (ec) return Retry("resolve failed: " + ec.message());
          asio::async_connect(
              socket_, results,
              [this, attempt](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                if (!Current(attempt)) return;
                if (ec2) return Retry("connect failed: " + ec2.message());
                OnConnected();
              });
        });
  }

  void OnConnected() {
    connection_ = std::make_shared<FramedConnection>(
        std::move(socket_), static_cast<FrameSink&>(*this),
        FrameLimits{.sendBudget = options_.sendBudget, .keepAlive = true}, Named(""), log_);
    // The connected socket now belongs to the connection; the next attempt needs one of its own.
    socket_ = asio::ip::tcp::socket(io_);
    connection_->Start();
    connectedFlag = true;
    ++connects;
    // Only a connection that was made resets the wait, so a server that keeps refusing is asked
    // less and less often.
    backoff_ = options_.reconnectMin;
    transport_.Note(Named(" connected to ") + endpoint_.host + ":" + U64ToText(endpoint_.port));
    if (channel_ == Channel::Game) ScheduleHeartbeat();
  }

  void Retry(const std::string& reason) {
    // The wait is logged and armed before it is doubled for next time. With the default options,
    // successive failures wait 100, 200, 400, 800, 1600 and 3200 ms, then 5000 ms from there on,
    // because 6400 is capped.
    transport_.Note(Named(": ") + reason + "; retrying in " + U64ToText(backoff_.count()) + " ms");
    retry_.expires_after(backoff_);
    backoff_ = std::min(backoff_ * 2, options_.reconnectMax);
    // Captures the current number without advancing it; a hold that begins during the wait
    // advances it, and the timer then does nothing.
    retry_.async_wait([this, attempt = attempt_](const asio::error_code& ec) {
      if (!ec && Current(attempt)) Connect();
    });
  }

  // The body is valid only during this call, which is enough because delivery copies it into the
  // inbound buffer.
  void OnFrame(uint16_t id, std::span<const uint8_t> body) override {
    transport_.Deliver(channel_, id, body);
  }

  void OnEnded(std::string_view reason) override {
    connection_.reset();
    connectedFlag = false;
    heartbeat_.cancel();
    if (stopped_ || held_) return;
    Retry("connection lost (" + std::string(reason) + ")");
  }

  // The timer fires once and its handler arms it again. Cancelling it makes the handler run with
  // an error, which ends the chain until the next connection starts another.
  void ScheduleHeartbeat() {
    heartbeat_.expires_after(options_.heartbeat);
    heartbeat_.async_wait([this](const asio::error_code& ec) {
      if (ec || stopped_ || !connection_) return;
      beat_.Clear();
      Encode(beat_, NullStruct{});
      connection_->Send(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), beat_);
      ScheduleHeartbeat();
    });
  }

  asio::io_context& io_;
  Channel channel_;
  TcpEndpoint endpoint_;
  const TcpTransportOptions& options_;
  TcpTransport& transport_;
  Outbound& outbound_;
  NoteLog log_;
  asio::ip::tcp::socket socket_;  // the one being connected
  asio::ip::tcp::resolver resolver_;
  asio::steady_timer retry_;
  asio::steady_timer heartbeat_;
  std::chrono::milliseconds backoff_;
  std::shared_ptr<FramedConnection> connection_;  // while connected
  std::vector<uint8_t> taken_;                    // the last drain, kept for its room
  BinaryWriter beat_;
  bool stopped_ = false;
  bool held_ = false;
  uint64_t attempt_ = 0;  // the connect under way, or the retry that will start one
};

// Members are destroyed in reverse order, so the links go before the outbound buffers, the I/O
// context and the options they refer to. The work guard keeps the loop running when no operation
// is pending.
struct TcpTransport::Impl {
  explicit Impl(TcpTransportOptions o) : options(std::move(o)), work(asio::make_work_guard(io)) {}

  TcpTransportOptions options;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  Outbound outbound[2];
  std::unique_ptr<TcpLink> game;
  std::unique_ptr<TcpLink> im;

  TcpLink& Link(Channel channel) { return channel == Channel::Game ? *game : *im; }
};

TcpTransport::TcpTransport(TcpTransportOptions options, Log& log)
    : log_(log), impl_(std::make_unique<Impl>(std::move(options))) {
  impl_->game = std::make_unique<TcpLink>(impl_->io, Channel::Game, impl_->options.game,
                                          impl_->options, *this, impl_->outbound[0]);
  impl_->im = std::make_unique<TcpLink>(impl_->io, Channel::IM, impl_->options.im, impl_->options,
                                        *this, impl_->outbound[1]);
  // Both links start before the thread exists, so these calls cannot race with a handler; the
  // queued operations complete once the loop runs.
  impl_->game->Start();
  impl_->im->Start();
  thread_ = std::thread([this] { impl_->io.run(); });
}

TcpTransport::~TcpTransport() {
  // The links are stopped on their own thread. Dropping the work guard then lets the loop return
  // once the remaining handlers have run, and the join keeps the state alive until that is so.
  // Frames not yet written are lost.
  asio::post(impl_->io, [this] {
    impl_->game->Stop();
    impl_->im->Stop();
    impl_->work.reset();
  });
  thread_.join();
}

void TcpTransport::Send(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  Outbound& out = impl_->outbound[channel == Channel::Game ? 0 : 1];
  bool post = false;
  {
    std::lock_guard lock(out.mutex);
    AppendFrame(out.frames, id, body);
    // Only the send that finds no drain on its way posts one. Three sends before the drain runs
    // make one post, and that drain takes all three frames in order.
    post = !std::exchange(out.posted, true);
  }
  if (post) asio::post(impl_->io, [this, channel] { impl_->Link(channel).DrainOutbound(); });
}

void TcpTransport::Hold(bool held) {
  // Returns before the links have acted, so a channel may still read as connected just after a
  // hold.
  asio::post(impl_->io, [this, held] {
    impl_->game->Hold(held);
    impl_->im->Hold(held);
  });
}

void AppendInbound(std::vector<uint8_t>& batch, Channel channel, uint16_t id,
                   std::span<const uint8_t> body) {
  batch.push_back(static_cast<uint8_t>(channel));
  AppendFrame(batch, id, body);
}

// Lengths are taken from the headers unchecked, so the batch must hold whole entries. A 5-byte
// body moves on by one channel byte, the header size and 5.
void ForEachInbound(std::span<const uint8_t> batch,
                    const std::function<void(Channel, uint16_t, std::span<const uint8_t>)>& visit) {
  std::span<const uint8_t> rest = batch;
  while (!rest.empty()) {
    auto channel = static_cast<Channel>(rest[0]);
    FrameHeader h = DecodeFrameHeader(rest.subspan(1).first<kFrameHeaderSize>());
    visit(channel, h.id, rest.subspan(1 + kFrameHeaderSize, h.length));
    rest = rest.subspan(1 + kFrameHeaderSize + h.length);
  }
}

void TcpTransport::Deliver(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  {
    std::lock_guard lock(mutex_);
    AppendInbound(inbound_, channel, id, body);
  }
  // Notified after the lock is released, so the woken host thread does not at once block on the
  // mutex.
  arrived_.notify_all();
}

void TcpTransport::Note(std::string line) {
  {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(line));
  }
  arrived_.notify_all();
}

void TcpTransport::TakeInbound(std::vector<uint8_t>& batch) {
  // Cleared before the swap because this buffer becomes the one the I/O thread fills; old frames
  // left in it would be delivered again.
  batch.clear();
  {
    std::lock_guard lock(mutex_);
    batch.swap(inbound_);
    drainingNotes_.swap(notes_);
  }
  // Printed outside the lock, so a slow log does not hold up the I/O thread.
  for (const std::string& line : drainingNotes_) log_.Print(line);
  drainingNotes_.clear();
}

size_t TcpTransport::Poll(InboundSink& sink) {
  // Swapped into a buffer kept between polls, so a steady stream of frames reuses its room.
  TakeInbound(draining_);
  size_t count = 0;
  // No lock is held while the sink runs, so it may send from inside the call. It must not poll
  // again, which would clear the buffer being walked.
  ForEachInbound(draining_, [&](Channel channel, uint16_t id, std::span<const uint8_t> body) {
    sink.OnInbound(channel, id, body);
    ++count;
  });
  draining_.clear();
  return count;
}

bool TcpTransport::WaitInbound(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // True can mean a log line alone, so a poll that follows may still deliver no frames.
  return arrived_.wait_for(lock, timeout, [this] { return !inbound_.empty() || !notes_.empty(); });
}

size_t TcpTransport::WaitAndPoll(InboundSink& sink, std::chrono::milliseconds timeout) {
  WaitInbound(timeout);
  return Poll(sink);
}

bool TcpTransport::Connected(Channel channel) const {
  return impl_->Link(channel).connectedFlag;
}

uint64_t TcpTransport::ConnectCount(Channel channel) const {
  return impl_->Link(channel).connects;
}

}  // namespace orbit
