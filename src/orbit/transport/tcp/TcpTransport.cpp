/*
 * Runs two TCP connections on one I/O thread and hands their frames to the host's thread. An
 * outgoing frame is built in Send, posted to the I/O thread and queued in its link, which writes
 * one frame at a time. Incoming bytes go through a header read and a body read into a list guarded
 * by the mutex, which Poll swaps out and passes to the sink on the caller's thread. Log lines take
 * the same way, so the log is used from the polling thread only. Link state needs no lock because
 * only I/O handlers touch it; the two atomics are the exception.
 */
#include "orbit/transport/tcp/TcpTransport.hpp"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit {

namespace {

std::string_view ChannelName(Channel channel) {
  return channel == Channel::Game ? "game" : "im";
}

}  // namespace

// One channel: a socket that connects, reconnects with back-off, reads frames into the
// transport's queue and writes queued frames one at a time. Runs on the I/O thread only.
class TcpLink {
 public:
  // Both callbacks are invoked on the I/O thread. The options are kept by reference and must
  // outlive the link.
  TcpLink(asio::io_context& io, Channel channel, TcpEndpoint endpoint,
          const TcpTransportOptions& options,
          std::function<void(Channel, uint16_t, std::vector<uint8_t>)> deliver,
          std::function<void(std::string)> note)
      : io_(io),
        channel_(channel),
        endpoint_(std::move(endpoint)),
        options_(options),
        deliver_(std::move(deliver)),
        note_(std::move(note)),
        socket_(io),
        resolver_(io),
        retry_(io),
        heartbeat_(io),
        backoff_(options.reconnectMin) {}

  void Start() { Connect(); }

  // The flag is set before the cancels, since cancelled operations still run their handlers, and
  // those must see it and return without starting a retry.
  void Stop() {
    stopped_ = true;
    asio::error_code ignored;
    retry_.cancel();
    heartbeat_.cancel();
    resolver_.cancel();
    socket_.close(ignored);
  }

  void Queue(std::vector<uint8_t> frame) {
    queuedBytes_ += frame.size();
    queue_.push_back(std::move(frame));
    // The frame being written is never dropped, because the pending write still reads its bytes.
    // With a limit of 100 and frames of 60 (in flight), 30 and 50, the total of 140 drops the 30,
    // then at 110 the 50 as well, leaving 60: even the newest frame can go.
    while (queuedBytes_ > options_.maxQueuedBytes && queue_.size() > (writing_ ? 1u : 0u)) {
      // The oldest frame not in flight goes first.
      auto victim = queue_.begin() + (writing_ ? 1 : 0);
      queuedBytes_ -= victim->size();
      queue_.erase(victim);
      ++dropped_;
    }
    if (dropped_ != 0 && !connected_) {
      note_(std::string(ChannelName(channel_)) + " channel: send queue full, dropped " +
            std::to_string(dropped_) + " waiting frames");
      dropped_ = 0;
    }
    if (connected_) WriteNext();
  }

  // Atomic copies for the host's thread; the link itself decides by connected_.
  std::atomic<bool> connectedFlag{false};
  std::atomic<uint64_t> connects{0};

 private:
  void Connect() {
    if (stopped_) return;
    resolver_.async_resolve(
        endpoint_.host, std::to_string(endpoint_.port),
        [this](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
          if (stopped_) return;
          if (ec) return Retry("resolve failed: " + ec.message());
          asio::async_connect(socket_, results,
                              [this](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) {
                                if (stopped_) return;
                                if (ec2) return Retry("connect failed: " + ec2.message());
                                OnConnected();
                              });
        });
  }

  // The back-off is reset here, so the next loss starts again from the shortest wait. WriteNext
  // sends what was queued while the channel was down.
  void OnConnected() {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    socket_.set_option(asio::socket_base::keep_alive(true), ignored);
    connected_ = true;
    connectedFlag = true;
    ++connects;
    backoff_ = options_.reconnectMin;
    note_(std::string(ChannelName(channel_)) + " channel connected to " + endpoint_.host + ":" +
          std::to_string(endpoint_.port));
    ReadHeader();
    WriteNext();
    if (channel_ == Channel::Game) ScheduleHeartbeat();
  }

  // The wait is used first and doubled afterwards: with the defaults 100, 200, 400, 800, 1600,
  // 3200 and then 5000 ms for every further failure.
  void Retry(const std::string& reason) {
    note_(std::string(ChannelName(channel_)) + " channel: " + reason + "; retrying in " +
          std::to_string(backoff_.count()) + " ms");
    retry_.expires_after(backoff_);
    backoff_ = std::min(backoff_ * 2, options_.reconnectMax);
    retry_.async_wait([this](const asio::error_code& ec) {
      if (!ec) Connect();
    });
  }

  // A broken connection can fail both the read and the write. The first failure clears connected_
  // and the second returns at once, so one loss starts one retry.
  void Lost(const std::string& reason) {
    if (!connected_) return;
    connected_ = false;
    connectedFlag = false;
    writing_ = false;
    heartbeat_.cancel();
    asio::error_code ignored;
    socket_.close(ignored);
    if (stopped_) return;
    Retry("connection lost (" + reason + ")");
  }

  // Reading header and body in turn keeps one read pending at a time. Both buffers are members
  // because they must stay alive until the asynchronous read ends.
  void ReadHeader() {
    asio::async_read(socket_, asio::buffer(header_), [this](const asio::error_code& ec, size_t) {
      if (stopped_) return;
      if (ec) return Lost(ec.message());
      FrameHeader h = DecodeFrameHeader(header_);
      // Checked before the body is resized, so a wrong length cannot cause a huge allocation. The
      // connection is dropped because the start of the next frame can no longer be trusted.
      if (h.length > kMaxFrameBody) {
        return Lost("frame of " + std::to_string(h.length) + " bytes is over the limit");
      }
      id_ = h.id;
      body_.resize(h.length);
      ReadBody();
    });
  }

  void ReadBody() {
    asio::async_read(socket_, asio::buffer(body_), [this](const asio::error_code& ec, size_t) {
      if (stopped_) return;
      if (ec) return Lost(ec.message());
      deliver_(channel_, id_, std::move(body_));
      body_ = {};
      ReadHeader();
    });
  }

  // Starts a write only when none is running, as two overlapping writes could mix their bytes on
  // the stream. Each finished write calls it again until the queue is empty.
  void WriteNext() {
    if (writing_ || queue_.empty() || !connected_) return;
    writing_ = true;
    asio::async_write(socket_, asio::buffer(queue_.front()),
                      [this](const asio::error_code& ec, size_t) {
                        if (stopped_) return;
                        writing_ = false;
                        // On failure the frame stays at the front and still counts in
                        // queuedBytes_, so the next connection sends it again from its first byte.
                        if (ec) return Lost(ec.message());
                        queuedBytes_ -= queue_.front().size();
                        queue_.pop_front();
                        WriteNext();
                      });
  }

  // The first heartbeat goes out one full interval after connecting. It passes through Queue like
  // any other frame, so it cannot cut into a running write.
  void ScheduleHeartbeat() {
    heartbeat_.expires_after(options_.heartbeat);
    heartbeat_.async_wait([this](const asio::error_code& ec) {
      if (ec || stopped_ || !connected_) return;
      BinaryWriter w;
      Encode(w, NullStruct{});
      auto header = EncodeFrameHeader(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT),
                                      static_cast<uint32_t>(w.Size()));
      std::vector<uint8_t> frame(header.begin(), header.end());
      frame.insert(frame.end(), w.Bytes().begin(), w.Bytes().end());
      Queue(std::move(frame));
      ScheduleHeartbeat();
    });
  }

  asio::io_context& io_;
  Channel channel_;
  TcpEndpoint endpoint_;
  const TcpTransportOptions& options_;
  std::function<void(Channel, uint16_t, std::vector<uint8_t>)> deliver_;
  std::function<void(std::string)> note_;
  asio::ip::tcp::socket socket_;
  asio::ip::tcp::resolver resolver_;
  asio::steady_timer retry_;
  asio::steady_timer heartbeat_;
  std::chrono::milliseconds backoff_;
  std::array<uint8_t, kFrameHeaderSize> header_{};
  uint16_t id_ = 0;
  std::vector<uint8_t> body_;
  std::deque<std::vector<uint8_t>> queue_;  // whole frames; the front one may be in flight
  size_t queuedBytes_ = 0;
  size_t dropped_ = 0;
  bool writing_ = false;
  bool connected_ = false;
  bool stopped_ = false;
};

// The links hold references to options and io, so both are declared before them and destroyed
// after them. The work guard keeps run() from returning while nothing is pending.
struct TcpTransport::Impl {
  explicit Impl(TcpTransportOptions o) : options(std::move(o)), work(asio::make_work_guard(io)) {}

  TcpTransportOptions options;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::unique_ptr<TcpLink> game;
  std::unique_ptr<TcpLink> im;

  TcpLink& Link(Channel channel) { return channel == Channel::Game ? *game : *im; }
};

TcpTransport::TcpTransport(TcpTransportOptions options, Log& log)
    : log_(log), impl_(std::make_unique<Impl>(std::move(options))) {
  auto deliver = [this](Channel c, uint16_t id, std::vector<uint8_t> body) {
    Deliver(Inbound{c, id, std::move(body)});
  };
  auto note = [this](std::string line) { Note(std::move(line)); };
  impl_->game = std::make_unique<TcpLink>(impl_->io, Channel::Game, impl_->options.game,
                                          impl_->options, deliver, note);
  impl_->im = std::make_unique<TcpLink>(impl_->io, Channel::IM, impl_->options.im, impl_->options,
                                        deliver, note);
  // Starting before the thread exists is fine: handlers run only inside run(), by which time both
  // links are in place.
  impl_->game->Start();
  impl_->im->Start();
  thread_ = std::thread([this] { impl_->io.run(); });
}

// Sockets and timers are closed on the I/O thread, which owns them. Releasing the work guard lets
// run() return once the cancelled handlers have finished, and the join ensures none of them
// touches a destroyed member. Frames still queued are discarded.
TcpTransport::~TcpTransport() {
  asio::post(impl_->io, [this] {
    impl_->game->Stop();
    impl_->im->Stop();
    impl_->work.reset();
  });
  thread_.join();
}

// The body is copied, so the caller's span need only last for this call. Posting to a single
// thread keeps the frames of a channel in the order they were sent.
void TcpTransport::Send(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  auto header = EncodeFrameHeader(id, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> frame;
  frame.reserve(header.size() + body.size());
  frame.insert(frame.end(), header.begin(), header.end());
  frame.insert(frame.end(), body.begin(), body.end());
  asio::post(impl_->io, [this, channel, frame = std::move(frame)]() mutable {
    impl_->Link(channel).Queue(std::move(frame));
  });
}

void TcpTransport::Deliver(Inbound frame) {
  {
    std::lock_guard lock(mutex_);
    inbound_.push_back(std::move(frame));
  }
  arrived_.notify_all();
}

void TcpTransport::Note(std::string line) {
  {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(line));
  }
  arrived_.notify_all();
}

// The lock covers only the swap, so a slow sink does not hold up the I/O thread. The sink must not
// call Poll itself: the nested call would swap and clear the list being walked.
size_t TcpTransport::Poll(InboundSink& sink) {
  // Swapped into buffers kept between polls, so a steady stream of frames reuses their room.
  {
    std::lock_guard lock(mutex_);
    draining_.swap(inbound_);
    drainingNotes_.swap(notes_);
  }
  for (const std::string& line : drainingNotes_) log_.Print(line);
  drainingNotes_.clear();
  size_t count = draining_.size();
  for (const Inbound& f : draining_) sink.OnInbound(f.channel, f.id, f.body);
  draining_.clear();
  return count;
}

// The lock is released before Poll, which takes the same mutex. The result can be 0 before the
// timeout when only a log line arrived.
size_t TcpTransport::WaitAndPoll(InboundSink& sink, std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [this] { return !inbound_.empty() || !notes_.empty(); });
  }
  return Poll(sink);
}

bool TcpTransport::Connected(Channel channel) const {
  return impl_->Link(channel).connectedFlag;
}

uint64_t TcpTransport::ConnectCount(Channel channel) const {
  return impl_->Link(channel).connects;
}

}  // namespace orbit
