/*
 * Drives many simulated clients over a few threads and measures how quickly a server answers them.
 * RunLoad gives each thread its own io_context and spreads the clients over them; a first phase
 * connects and logs in, a second has each ready client send one request, wait for its answer and
 * send the next. The budget, deadline, account ids and error counts sit in one Shared object,
 * while timings go to a ThreadStats per thread and are merged after the threads have joined.
 * ParseMix fills the weights that choose the kinds, and Report turns the LoadResult into text.
 */
#include "LoadRun.hpp"

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/transport/stream/FramedConnection.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit::load {

using namespace orbit::common;
using Clock = std::chrono::steady_clock;

namespace {

// The goods a player may buy once its level allows (lock type 100), in the order tried.
struct Goods {
  uint8_t shop;
  int16_t id;
};
constexpr Goods kBuyable[] = {{2, 20030}, {1, 10060}, {1, 10100}, {1, 10170}};
constexpr uint16_t kFirstBagGrid = 1000;
constexpr int kResetEvery = 8;  // a strengthen in this many is a free reset

// A guest's secret as a host makes one (at least 32 bytes), fixed per name so that a run
// logs in again as the accounts an earlier run made.
std::string SecretOf(const std::string& name) {
  return "orbit-load guest secret, 32 bytes and more, of " + name;
}

// Errors by what happened, counted; shared by the threads.
class Errors {
 public:
  void Add(std::string what) {
    std::lock_guard lock(mutex_);
    ++counts_[std::move(what)];
  }
  // Appends to two parallel lists, so errors[i] belongs with errorCounts[i]. The map keeps the
  // texts distinct and gives them in sorted order.
  void Into(LoadResult& r) const {
    std::lock_guard lock(mutex_);
    for (const auto& [what, n] : counts_) {
      r.errors.push_back(what);
      r.errorCounts.push_back(n);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, uint64_t> counts_;
};

// Lines the shared connection logs (a fault of the server's side, a budget) go to stderr.
class StderrLog final : public Log {
 public:
  void Print(std::string_view line) override {
    std::lock_guard lock(mutex_);
    // A string_view need not end in a null byte, so the length is passed to printf with the text.
    std::fprintf(stderr, "orbit-load: %.*s\n", static_cast<int>(line.size()), line.data());
  }

 private:
  std::mutex mutex_;
};

// State common to all clients of a run. The plain fields ids and deadline are written by RunLoad
// only while no io thread runs, between the two phases, so clients read them without a lock; what
// changes during a phase is atomic or behind a mutex.
struct Shared {
  const LoadOptions& options;
  Errors errors;
  StderrLog log;
  std::atomic<int64_t> budget{0};  // requests left to send in all
  std::atomic<uint64_t> answered{0};
  std::atomic<uint64_t> loggedIn{0};
  std::atomic<size_t> settled{0};  // clients logged in or failed
  std::atomic<bool> stop{false};
  Clock::time_point deadline = Clock::time_point::max();
  std::vector<uint64_t> ids;  // each client's account id, once all have logged in
  std::mutex ledgerMutex;
  std::ofstream ledger;
  std::discrete_distribution<int> mix;
};

// One per io thread and touched only by that thread's clients, so the counters need no lock.
// RunLoad sums them after the threads have joined.
struct ThreadStats {
  std::array<KindResult, kKindCount> kinds;
};

class Client;

// One end of a client: a framed connection whose frames go to the client.
class End final : public FrameSink {
 public:
  End(Client& client, Channel channel) : client_(client), channel_(channel) {}
  void OnFrame(uint16_t id, std::span<const uint8_t> body) override;
  void OnEnded(std::string_view reason) override;
  std::shared_ptr<FramedConnection> connection;

 private:
  Client& client_;
  Channel channel_;
};

// One simulated player, a state machine from Connecting through LoggingIn, Entering and
// EnteringRelation to Ready, then to and fro between Ready and Busy until Done. A floor run goes
// from Connecting straight to Ready. Its handlers run on one io_context with one thread, so
// members need no locks; they capture a raw `this`, so a client must outlive the running of its
// io_context.
class Client {
 public:
  // The seed depends on the index alone (client 0 gets 17, client 1 gets 7936), so a client begins
  // each run with the same random sequence.
  Client(asio::io_context& io, Shared& shared, ThreadStats& stats, size_t index)
      : io_(io),
        shared_(shared),
        stats_(stats),
        index_(index),
        name_(shared.options.prefix + std::to_string(index)),
        game_(*this, Channel::Game),
        im_(*this, Channel::IM),
        random_(static_cast<uint32_t>(index * 7919 + 17)) {}
  ~Client() { Close(); }

  void Connect() {
    Open(game_, shared_.options.gamePort, [this] { GameConnected(); });
  }
  // A client that did not get through its login is left out of the load.
  void StartLoad() {
    if (state_ == State::Ready) Next();
  }
  void Frame(Channel channel, uint16_t id, std::span<const uint8_t> body);
  void Ended(Channel channel, std::string_view reason);
  // A request in flight longer than the time-out is lost, and its client ends.
  void CheckTimeout(Clock::time_point now);
  bool Done() const { return state_ == State::Done; }
  uint64_t Id() const { return id_; }

 private:
  enum class State { Connecting, LoggingIn, Entering, EnteringRelation, Ready, Busy, Done };

  void Open(End& end, uint16_t port, std::function<void()> then);
  void GameConnected();
  void Settle(bool good, std::string_view what);
  void Fail(std::string what);
  void Close();
  void Next();
  void Answered(std::span<const uint8_t> body);
  bool Success(std::span<const uint8_t> body);
  template <Record T>
  void Send(End& end, MsgEnum id, const T& record) {
    writer_.Clear();
    Encode(writer_, record);
    if (end.connection) end.connection->Send(ToWire(id), writer_);
  }
  // Picks another client's account id by stepping 1 to n-1 places on from its own index, so it
  // cannot land on itself: with 4 clients, index 3 and a draw of 1 give (3 + 1 + 1) % 4 = 1. With
  // fewer than two ids the modulus would be zero, so the own id is returned; it also stands in for
  // a client whose id stayed 0.
  uint64_t Other() {
    const std::vector<uint64_t>& ids = shared_.ids;
    if (ids.size() < 2) return id_;
    uint64_t other = ids[(index_ + 1 + random_() % (ids.size() - 1)) % ids.size()];
    return other != 0 ? other : id_;
  }

  asio::io_context& io_;
  Shared& shared_;
  ThreadStats& stats_;
  size_t index_;
  std::string name_;
  End game_, im_;
  std::mt19937 random_;
  BinaryWriter writer_;
  State state_ = State::Connecting;
  uint64_t id_ = 0;
  // The time and sign from the guest login are sent back twice, to enter the game and later to
  // enter the relation side, so they are kept past the first use.
  uint32_t signTime_ = 0;
  std::string sign_;
  // The request in flight.
  Kind kind_ = Kind::Heartbeat;
  Clock::time_point sentAt_{};
  // Each kind's own state.
  size_t nextGoods_ = 0;
  int strengthens_ = 0;
  bool following_ = false;
  // Whom the last follow named, so that the unfollow after it names the same account.
  uint64_t followed_ = 0;
  // The goods of the purchase in flight, kept for the ledger line written when its answer comes.
  int16_t goods_ = 0;
};

void End::OnFrame(uint16_t id, std::span<const uint8_t> body) {
  client_.Frame(channel_, id, body);
}

void End::OnEnded(std::string_view reason) {
  // Dropped before the client hears of it, so that Client::Close does not call Close on a
  // connection that has already ended.
  connection.reset();
  client_.Ended(channel_, reason);
}

// Connects one end from the configured local address and runs `then` once its connection has
// started. A bad address or a failed connect goes to Fail, and `then` is not run.
void Client::Open(End& end, uint16_t port, std::function<void()> then) {
  // The connect outlives this call, so the handler's copy of the pointer keeps the socket alive
  // until it is moved into the FramedConnection.
  auto socket = std::make_shared<asio::ip::tcp::socket>(io_);
  asio::error_code ec;
  // Port 0 lets the system choose a free local port.
  asio::ip::tcp::endpoint local(asio::ip::make_address(shared_.options.from, ec), 0);
  if (ec) return Fail("connect: bad local address " + shared_.options.from);
  // The socket takes the address family of the local address, so `from` and `host` must be of the
  // same family.
  socket->open(local.protocol(), ec);
  if (!ec) socket->bind(local, ec);
  if (ec) return Fail("connect: " + ec.message());
  asio::ip::tcp::endpoint remote(asio::ip::make_address(shared_.options.host, ec), port);
  if (ec) return Fail("connect: bad address " + shared_.options.host);
  socket->async_connect(
      remote, [this, socket, &end, then = std::move(then)](const asio::error_code& error) {
        if (error) return Fail("connect: " + error.message());
        end.connection = std::make_shared<FramedConnection>(
            std::move(*socket), end, FrameLimits{.sendBudget = 1u << 20}, name_, shared_.log);
        end.connection->Start();
        then();
      });
}

void Client::GameConnected() {
  // A floor run has no login: the client is ready once both connections are up, and its id stays
  // 0.
  if (shared_.options.floor) {
    return Open(im_, shared_.options.imPort, [this] { Settle(true, ""); });
  }
  state_ = State::LoggingIn;
  Send(game_, MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
       C2LGuestLogin{.szName = name_, .szPassword = SecretOf(name_), .uiServerId = 1});
}

// Ends the login phase for a client. `settled` is raised last, so when RunLoad sees the full
// count, `loggedIn` already includes this client.
void Client::Settle(bool good, std::string_view what) {
  if (good) {
    state_ = State::Ready;
    shared_.loggedIn.fetch_add(1);
  } else {
    shared_.errors.Add("login: " + std::string(what));
    Close();
  }
  shared_.settled.fetch_add(1);
}

// Ends the client and books the reason by what it was doing: a request in flight counts as lost, a
// failure before Ready counts as a login error and settles the client so that phase 1 need not
// wait for it. A second call finds Done and does nothing, so one client is not counted twice when
// several things fail together.
void Client::Fail(std::string what) {
  // Close overwrites the state, so the old one is saved first for the choice below.
  State was = state_;
  if (was == State::Done) return;
  Close();
  if (was == State::Busy) {
    ++stats_.kinds[static_cast<size_t>(kind_)].lost;
    shared_.errors.Add(std::string(InfoOf(kind_).name) + ": " + what);
  } else if (was == State::Ready) {
    shared_.errors.Add("idle client: " + what);
  } else {
    shared_.errors.Add("login: " + what);
    shared_.settled.fetch_add(1);
  }
}

void Client::Close() {
  // Set before the connections are closed, so that an end reported because of this Close reaches
  // Fail as Done and is not booked as an error.
  state_ = State::Done;
  for (End* end : {&game_, &im_}) {
    if (end->connection) {
      end->connection->Close();
      end->connection.reset();
    }
  }
}

// Losing either of the two connections ends the whole client, the other connection included.
void Client::Ended(Channel channel, std::string_view reason) {
  Fail(std::string(channel == Channel::Game ? "game" : "relation") +
       " connection ended: " + std::string(reason));
}

void Client::CheckTimeout(Clock::time_point now) {
  // Only a request in flight is timed here; a slow login is not. As the sweep runs every 100 ms, a
  // loss is noticed up to about that much after the time-out.
  if (state_ == State::Busy &&
      now - sentAt_ > std::chrono::milliseconds(shared_.options.timeoutMs)) {
    Fail("no answer within " + std::to_string(shared_.options.timeoutMs) + " ms");
  }
}

// Takes the client one step on when the frame is the one its state waits for, and drops any other.
// One request at most is in flight, so channel and identifier are enough to match an answer
// without a sequence number.
void Client::Frame(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  switch (state_) {
    case State::LoggingIn: {
      if (id != ToWire(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT)) return;
      L2CGuestLoginResult r;
      if (!Decode(body, r) || r.uiResult != LoginResult_Success) {
        return Fail("guest login refused with code " + std::to_string(r.uiResult));
      }
      id_ = r.uiAccountId;
      signTime_ = r.uiTime;
      sign_ = r.szSign;
      state_ = State::Entering;
      return Send(game_, MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
                  C2LRequestEnter{.uiAccountId = id_, .uiTime = signTime_, .szSign = sign_});
    }
    case State::Entering: {
      if (id != ToWire(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT)) return;
      L2CAckEnterResult r;
      if (!Decode(body, r) || r.uiResult != EnterResult_Success) {
        return Fail("enter refused with code " + std::to_string(r.uiResult));
      }
      // Set before Open, so that a failure to connect is booked as a login error.
      state_ = State::EnteringRelation;
      return Open(im_, shared_.options.imPort, [this] {
        C2RRequestEnterRelation enter{.uiTime = signTime_, .szSign = sign_};
        enter.ubase.uiPlayerId = id_;
        Send(im_, MsgEnum::CLIENT_REQUEST_RELATION_ENTER, enter);
      });
    }
    case State::EnteringRelation: {
      // Both connections are open by now, so the channel is checked as well as the identifier.
      if (channel != Channel::IM || id != ToWire(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT)) {
        return;
      }
      R2CAckEnterRelationResult r;
      if (!Decode(body, r) || r.uiResult != RelationResult_Success) {
        return Fail("relation enter refused with code " + std::to_string(r.uiResult));
      }
      return Settle(true, "");
    }
    case State::Busy: {
      const KindInfo& k = InfoOf(kind_);
      if (channel != k.channel || id != ToWire(k.answer)) return;  // an update, not the answer
      return Answered(body);
    }
    default:
      return;
  }
}

// Tells whether the answer to the request in flight grants it, and updates what the kind
// remembers. Heartbeat and ranking answers pass whatever their body holds.
bool Client::Success(std::span<const uint8_t> body) {
  // Decodes the body as the given record and reads one result field from it. A body that does not
  // decode gives nullopt, which equals no result code, so it counts as refused.
  auto code = [&]<class T>(T record, auto field) -> std::optional<uint64_t> {
    if (!Decode(body, record)) return std::nullopt;
    return static_cast<uint64_t>(record.*field);
  };
  std::optional<uint64_t> c;
  switch (kind_) {
    case Kind::Heartbeat:
    case Kind::Ranking:
      return true;
    case Kind::RelationPage:
      c = code(R2CAckRelationPageResult{}, &R2CAckRelationPageResult::uiResult);
      return c == RelationResult_Success;
    case Kind::Seek:
      c = code(R2CAckSeekByIDResult{}, &R2CAckSeekByIDResult::uiResult);
      return c == RelationResult_Success;
    case Kind::Follow:
      c = code(R2CAckHandleRelationResult{}, &R2CAckHandleRelationResult::uiResult);
      // Either way the relation is now as asked.
      if (c == RelationResult_Success || c == RelationResult_ExistConcerned ||
          c == RelationResult_NoExistCancelConcerned) {
        // Turned even when the answer counts as refused. Accounts last between runs while
        // following_ starts false: if an earlier run left the follow in place, the answer is
        // ExistConcerned, and the next request must be an unfollow rather than the same follow
        // again.
        following_ = !following_;
      }
      return c == RelationResult_Success;
    case Kind::Purchase:
      c = code(L2CAckHandleShopResult{}, &L2CAckHandleShopResult::result);
      if (c == ShopResult_Success && shared_.ledger.is_open()) {
        // Clients on different threads write to the one ledger, so the lock keeps each line whole.
        // The flush hands each purchase to the system at once, so it is not lost in a buffer if
        // the run is cut short.
        std::lock_guard lock(shared_.ledgerMutex);
        shared_.ledger << id_ << ' ' << goods_ << '\n' << std::flush;
      }
      return c == ShopResult_Success;
    case Kind::Equip:
      c = code(L2CAckMoveItemResult{}, &L2CAckMoveItemResult::result);
      return c == MoveItemResult_Success;
    case Kind::Strengthen:
      c = code(L2CAckEquipStrengthen{}, &L2CAckEquipStrengthen::result);
      // Next sends both strengthens and resets under this kind, so either outcome is a success.
      return c == StrengthenResult_Success || c == StrengthenResult_Reset;
  }
  return false;
}

void Client::Answered(std::span<const uint8_t> body) {
  // Read before the body is decoded, so the client's own checking is not part of the latency.
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - sentAt_).count();
  KindResult& k = stats_.kinds[static_cast<size_t>(kind_)];
  ++k.answered;
  k.answerBytes += body.size();
  // Capped at UINT32_MAX nanoseconds, so an answer slower than about 4.29 s is recorded as 4.29 s.
  k.latencyNs.push_back(static_cast<uint32_t>(std::min<int64_t>(ns, UINT32_MAX)));
  shared_.answered.fetch_add(1, std::memory_order_relaxed);
  // A refused answer still counts as answered, with its latency. In a floor run bodies are not
  // looked at.
  if (!shared_.options.floor && !Success(body)) ++k.refused;
  state_ = State::Ready;
  Next();
}

// Sends the next request or, when the run is over, closes the client without an error.
void Client::Next() {
  // fetch_sub returns the value before the subtraction: a budget of 3 lets through the calls that
  // see 3, 2 and 1, and the one that sees 0 closes. The counter then runs below zero, hence a
  // signed type. A stop or a passed deadline is tested first and uses up no budget.
  if (shared_.stop.load(std::memory_order_relaxed) || Clock::now() >= shared_.deadline ||
      shared_.budget.fetch_sub(1, std::memory_order_relaxed) <= 0) {
    return Close();
  }
  // The distribution yields an index into the weights, so these must be in the order of Kind.
  kind_ = static_cast<Kind>(shared_.mix(random_));
  KindInfo k = InfoOf(kind_);
  End& end = k.channel == Channel::Game ? game_ : im_;
  state_ = State::Busy;
  ++stats_.kinds[static_cast<size_t>(kind_)].sent;
  // Taken before encoding, so the latency includes the cost of building and sending the request.
  sentAt_ = Clock::now();
  switch (kind_) {
    case Kind::Heartbeat:
      return Send(end, k.request, NullStruct{});
    case Kind::Ranking:
      // Pages start at 1, 101, 201 and so on: with rankPages 3 the draw gives 0, 1 or 2. The max
      // keeps the modulus from being zero.
      return Send(end, k.request,
                  C2LRequestRankList{
                      .uiStart = 1 + 100 * static_cast<uint32_t>(
                                               random_() %
                                               std::max<uint32_t>(shared_.options.rankPages, 1)),
                      .uiRankType = RankType_Cups});
    case Kind::RelationPage:
      return Send(end, k.request,
                  C2RRequestRelationPage{.uiPlayerId = id_,
                                         .uiPersionType = PersionType_Concerned,
                                         .uiCount = 20,
                                         .uiPage = 0});
    case Kind::Seek:
      return Send(end, k.request, C2RRequestSeekByID{.uiPlayerId = Other()});
    case Kind::Follow:
      // A new target is drawn only for a follow; an unfollow keeps the account followed before.
      if (!following_) followed_ = Other();
      return Send(end, k.request,
                  C2RRequestHandleRelation{.uiPlayerId = followed_,
                                           .uiHandleType = static_cast<uint8_t>(
                                               following_ ? HandleRelationType_CancelConcerned
                                                          : HandleRelationType_Concerned)});
    case Kind::Purchase: {
      // Goes round the four goods whatever the answers were, so a refused purchase is tried again
      // four purchases later.
      const Goods& g = kBuyable[nextGoods_++ % std::size(kBuyable)];
      goods_ = g.id;
      return Send(end, k.request,
                  C2LRequestHandleShop{
                      .shopType = ShopType_Buy, .shopId = g.shop, .itemId = g.id, .buyTimes = 1});
    }
    case Kind::Equip:
      return Send(end, k.request, C2LRequestMoveItem{.grid = kFirstBagGrid});
    case Kind::Strengthen: {
      // Counts requests, not successes: with kResetEvery at 8, seven strengthens are followed by
      // one reset.
      bool reset = ++strengthens_ % kResetEvery == 0;
      return Send(
          end, k.request,
          C2LRequestEquipStrengthen{
              .type = reset ? StrengthenType_FreeReset : StrengthenType_Strengthen, .index = 0});
    }
  }
}

// Runs `io` on `threads` threads until each has no work left.
void RunThreads(std::vector<std::unique_ptr<asio::io_context>>& ios) {
  std::vector<std::thread> threads;
  for (auto& io : ios) {
    // A context that was stopped, as phase 1 leaves it, would return from run at once; restart
    // clears that, and the handlers still pending carry on.
    io->restart();
    threads.emplace_back([&io = *io] { io.run(); });
  }
  for (std::thread& t : threads) t.join();
}

// Takes nanoseconds in ascending order and returns the value at the nearest rank, in microseconds.
// For 10 values and p 0.99 the place is 0.99 * 9 + 0.5 = 9.41, cut to 9, the largest. No values
// give 0.
double Percentile(std::vector<uint32_t>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)] / 1000.0;
}

}  // namespace

namespace {
uint64_t Sum(const std::array<KindResult, kKindCount>& kinds, uint64_t KindResult::*count) {
  uint64_t n = 0;
  for (const KindResult& k : kinds) n += k.*count;
  return n;
}
}  // namespace

uint64_t LoadResult::Sent() const {
  return Sum(kinds, &KindResult::sent);
}
uint64_t LoadResult::Answered() const {
  return Sum(kinds, &KindResult::answered);
}
uint64_t LoadResult::Lost() const {
  return Sum(kinds, &KindResult::lost);
}
uint64_t LoadResult::ErrorCount() const {
  uint64_t n = 0;
  for (uint64_t c : errorCounts) n += c;
  return n;
}

// Reads a list such as "seek=3,follow", where a kind without a weight gets 1, a kind not named
// gets 0 and a repeated kind keeps its last weight. On false, `error` says why and `weights` may
// be partly filled.
bool ParseMix(const std::string& text, std::array<double, kKindCount>& weights,
              std::string& error) {
  weights.fill(0);
  size_t at = 0;
  // The test is <= so that an empty text or a trailing comma still yields an empty item, which is
  // refused as an unknown kind. After the last item `at` is size + 1 and the loop ends.
  while (at <= text.size()) {
    size_t comma = std::min(text.find(',', at), text.size());
    std::string item = text.substr(at, comma - at);
    size_t eq = item.find('=');
    std::optional<Kind> kind = KindNamed(item.substr(0, eq));
    double w = 1;
    if (!kind) {
      error = "no request kind " + item.substr(0, eq);
      return false;
    }
    if (eq != std::string::npos) {
      char* end = nullptr;
      w = std::strtod(item.c_str() + eq + 1, &end);
      // Refuses an empty number ("seek="), text after the number ("seek=2x") and a negative
      // weight.
      if (end == item.c_str() + eq + 1 || *end != '\0' || w < 0) {
        error = "not a weight: " + item;
        return false;
      }
    }
    weights[static_cast<size_t>(*kind)] = w;
    at = comma + 1;
  }
  for (double w : weights) {
    if (w > 0) return true;
  }
  error = "the mix has no weight";
  return false;
}

LoadResult RunLoad(const LoadOptions& options) {
  Shared shared{.options = options};
  shared.mix = std::discrete_distribution<int>(options.weights.begin(), options.weights.end());
  if (!options.ledgerPath.empty()) shared.ledger.open(options.ledgerPath, std::ios::app);
  // No more threads than clients, but at least one, since the count is used as a modulus.
  size_t threadCount = std::max<size_t>(1, std::min(options.threads, options.clients));
  std::vector<std::unique_ptr<asio::io_context>> ios;
  std::vector<ThreadStats> stats(threadCount);
  for (size_t t = 0; t < threadCount; ++t) ios.push_back(std::make_unique<asio::io_context>(1));
  std::vector<std::unique_ptr<Client>> clients;
  for (size_t i = 0; i < options.clients; ++i) {
    // Client i stays on thread i % threadCount for the whole run. The loops that later step by
    // threadCount from t rely on this: with 5 clients and 2 threads, thread 0 has 0, 2 and 4, and
    // thread 1 has 1 and 3.
    size_t t = i % threadCount;
    clients.push_back(std::make_unique<Client>(*ios[t], shared, stats[t], i));
  }
  // Counted from before the logins, so maxSeconds covers both phases.
  const auto hardEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(options.maxSeconds));

  // Phase 1: every client connects and logs in; the run waits until each has settled.
  for (size_t i = 0; i < clients.size(); ++i) {
    asio::post(*ios[i % threadCount], [c = clients[i].get()] { c->Connect(); });
  }
  {
    std::vector<std::thread> threads;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    // The guards keep a thread in run even when its own clients have no work left, until the wait
    // below is over.
    for (auto& io : ios) guards.push_back(asio::make_work_guard(*io));
    for (auto& io : ios) threads.emplace_back([&io = *io] { io.run(); });
    while (shared.settled.load() < clients.size() && Clock::now() < hardEnd) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (auto& g : guards) g.reset();
    // Ready clients still have open connections, so run would not return by itself. Stopping
    // leaves those connections as they are for phase 2.
    for (auto& io : ios) io->stop();
    for (std::thread& t : threads) t.join();
  }
  // In client order, as Client::Other counts from its own index.
  for (const auto& c : clients) shared.ids.push_back(c->Id());

  // Phase 2: the load, each client in a closed loop until the count or the time runs out.
  LoadResult result;
  result.loggedIn = shared.loggedIn.load();
  // Capped before the cast, as a greater count would turn negative and close every client at its
  // first request.
  shared.budget = static_cast<int64_t>(std::min<uint64_t>(options.requests, INT64_MAX));
  auto start = Clock::now();
  if (options.seconds > 0) {
    shared.deadline = start + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(options.seconds));
  }
  // Without a time in the options the deadline is still the far maximum, so this is what bounds
  // it.
  shared.deadline = std::min(shared.deadline, hardEnd);
  for (size_t t = 0; t < threadCount; ++t) {
    asio::post(*ios[t], [&, t] {
      for (size_t i = t; i < clients.size(); i += threadCount) clients[i]->StartLoad();
    });
  }
  // Each thread sweeps its clients for lost requests ten times a second, and ends when they
  // all have.
  // The sweeps are owned here, not by their own closures (a closure holding itself would never
  // be freed).
  std::vector<std::unique_ptr<asio::steady_timer>> sweeps;
  // Held by pointer so that the raw `sweep` pointers stay valid when the vector grows.
  std::vector<std::unique_ptr<std::function<void()>>> sweepSteps;
  for (size_t t = 0; t < threadCount; ++t) {
    auto timer = std::make_unique<asio::steady_timer>(*ios[t]);
    auto* sweep = sweepSteps.emplace_back(std::make_unique<std::function<void()>>()).get();
    *sweep = [&, t, timer = timer.get(), sweep] {
      timer->expires_after(std::chrono::milliseconds(100));
      timer->async_wait([&, t, timer, sweep](const asio::error_code& ec) {
        if (ec) return;
        auto now = Clock::now();
        bool all = true;
        for (size_t i = t; i < clients.size(); i += threadCount) {
          if (now >= hardEnd + std::chrono::milliseconds(options.timeoutMs)) shared.stop = true;
          clients[i]->CheckTimeout(now);
          // Asked after CheckTimeout, so a client that has just timed out already counts as done
          // in this sweep.
          all = all && clients[i]->Done();
        }
        // When all are done the timer is not set again, so the thread's run can return for want of
        // work.
        if (!all) (*sweep)();
      });
    };
    asio::post(*ios[t], [sweep] { (*sweep)(); });
    sweeps.push_back(std::move(timer));
  }
  std::atomic<bool> finished{false};
  std::thread progress([&] {
    uint64_t last = 0;
    auto at = Clock::now();
    while (!finished.load()) {
      // Short sleeps let the thread see `finished` soon, though it prints no more than once a
      // second.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      auto now = Clock::now();
      if (!options.progress || now - at < std::chrono::seconds(1)) continue;
      uint64_t n = shared.answered.load();
      double dt = std::chrono::duration<double>(now - at).count();
      std::fprintf(stderr, "orbit-load: %.0f s, %llu answered, %.0f/s\n",
                   std::chrono::duration<double>(now - start).count(),
                   static_cast<unsigned long long>(n), static_cast<double>(n - last) / dt);
      last = n;
      at = now;
    }
  });
  RunThreads(ios);
  // Taken before the progress thread is joined, so its last sleep is left out. The wait for the
  // final sweep, up to about 100 ms after the last client ended, is included.
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  finished = true;
  progress.join();
  // Timers and clients use the contexts in `ios`, so they go first, while those still exist.
  sweeps.clear();
  clients.clear();

  for (ThreadStats& s : stats) {
    for (size_t k = 0; k < kKindCount; ++k) {
      KindResult& into = result.kinds[k];
      KindResult& from = s.kinds[k];
      into.sent += from.sent;
      into.answered += from.answered;
      into.refused += from.refused;
      into.lost += from.lost;
      into.answerBytes += from.answerBytes;
      into.latencyNs.insert(into.latencyNs.end(), from.latencyNs.begin(), from.latencyNs.end());
    }
  }
  shared.errors.Into(result);
  return result;
}

std::string Report(const LoadResult& r) {
  std::string out;
  char line[256];
  // Keeps the rates below from dividing by zero when the run took no time.
  double seconds = std::max(r.seconds, 1e-9);
  for (size_t k = 0; k < kKindCount; ++k) {
    // A copy, since the latencies must be sorted and the result is const.
    KindResult kind = r.kinds[k];
    if (kind.sent == 0) continue;
    std::sort(kind.latencyNs.begin(), kind.latencyNs.end());
    std::snprintf(line, sizeof line,
                  "kind %s sent %llu answered %llu refused %llu lost %llu rps %.0f p50_us %.1f "
                  "p99_us %.1f p999_us %.1f bytes %.0f\n",
                  std::string(kKinds[k].name).c_str(), static_cast<unsigned long long>(kind.sent),
                  static_cast<unsigned long long>(kind.answered),
                  static_cast<unsigned long long>(kind.refused),
                  static_cast<unsigned long long>(kind.lost),
                  static_cast<double>(kind.answered) / seconds, Percentile(kind.latencyNs, 0.50),
                  Percentile(kind.latencyNs, 0.99), Percentile(kind.latencyNs, 0.999),
                  kind.answered != 0
                      ? static_cast<double>(kind.answerBytes) / static_cast<double>(kind.answered)
                      : 0.0);
    out += line;
  }
  // The total percentiles come from all latencies merged and sorted; those of the kinds cannot be
  // averaged into them.
  std::vector<uint32_t> all;
  for (const KindResult& k : r.kinds) all.insert(all.end(), k.latencyNs.begin(), k.latencyNs.end());
  std::sort(all.begin(), all.end());
  std::snprintf(
      line, sizeof line,
      "total logged_in %llu sent %llu answered %llu lost %llu errors %llu seconds %.2f "
      "rps %.0f p50_us %.1f p99_us %.1f p999_us %.1f\n",
      static_cast<unsigned long long>(r.loggedIn), static_cast<unsigned long long>(r.Sent()),
      static_cast<unsigned long long>(r.Answered()), static_cast<unsigned long long>(r.Lost()),
      static_cast<unsigned long long>(r.ErrorCount()), r.seconds,
      static_cast<double>(r.Answered()) / seconds, Percentile(all, 0.50), Percentile(all, 0.99),
      Percentile(all, 0.999));
  out += line;
  for (size_t i = 0; i < r.errors.size(); ++i) {
    out += "error " + std::to_string(r.errorCounts[i]) + " " + r.errors[i] + "\n";
  }
  return out;
}

}  // namespace orbit::load
