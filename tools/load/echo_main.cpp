// orbit-echo: the floor orbit-load measures the server against. It listens on a game and a
// relation port like orbit-server, speaks the same frames through the same framed connection on
// one I/O thread, and answers every request at once with its kind's answer identifier
// (LoadKinds.hpp) and a body of zeros: as long as the request's, or the size given.

#include <asio.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "LoadKinds.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/transport/stream/FramedConnection.hpp"

namespace {

using namespace orbit;

class QuietLog final : public Log {
 public:
  void Print(std::string_view) override {}
};

struct Sizes {
  long all = -1;      // every answer's body; -1: the request's
  long ranking = -1;  // the ranking page's, when set
};

class Echo;

class Peer final : public FrameSink {
 public:
  Peer(Echo& echo, const Sizes& sizes) : echo_(echo), sizes_(sizes) {}
  void OnFrame(uint16_t id, std::span<const uint8_t> body) override;
  void OnEnded(std::string_view) override;
  std::shared_ptr<FramedConnection> connection;

 private:
  Echo& echo_;
  const Sizes& sizes_;
  std::vector<uint8_t> zeros_;
};

class Echo {
 public:
  Echo(asio::io_context& io, const Sizes& sizes) : io_(io), sizes_(sizes) {}
  uint16_t Listen(const std::string& host, uint16_t port) {
    auto& a = acceptors_.emplace_back(std::make_unique<asio::ip::tcp::acceptor>(
        io_, asio::ip::tcp::endpoint(asio::ip::make_address(host), port)));
    Accept(*a);
    return a->local_endpoint().port();
  }
  void Drop(Peer* p) {
    gone_.push_back(p);
    asio::post(io_, [this] { Reap(); });
  }

 private:
  void Accept(asio::ip::tcp::acceptor& a) {
    a.async_accept([this, &a](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      if (!ec) {
        auto peer = std::make_unique<Peer>(*this, sizes_);
        peer->connection = std::make_shared<FramedConnection>(
            std::move(socket), *peer, FrameLimits{.sendBudget = 64u << 20}, "echo", log_);
        peer->connection->Start();
        peers_.insert(peer.release());
      }
      Accept(a);
    });
  }
  void Reap() {
    for (Peer* p : gone_) {
      if (peers_.erase(p) != 0) delete p;
    }
    gone_.clear();
  }
  asio::io_context& io_;
  const Sizes& sizes_;
  QuietLog log_;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors_;
  std::unordered_set<Peer*> peers_;
  std::vector<Peer*> gone_;
};

void Peer::OnFrame(uint16_t id, std::span<const uint8_t> body) {
  std::optional<uint16_t> answer = load::AnswerOf(id);
  long size = sizes_.all >= 0 ? sizes_.all : static_cast<long>(body.size());
  if (sizes_.ranking >= 0 && id == ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST)) {
    size = sizes_.ranking;
  }
  if (zeros_.size() < static_cast<size_t>(size)) zeros_.resize(static_cast<size_t>(size));
  connection->Send(answer.value_or(id),
                   std::span<const uint8_t>(zeros_.data(), static_cast<size_t>(size)));
}

void Peer::OnEnded(std::string_view) {
  connection.reset();
  echo_.Drop(this);
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  uint16_t game = 0, im = 0;
  Sizes sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "orbit-echo: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--host") {
      host = value();
    } else if (a == "--game-port") {
      game = static_cast<uint16_t>(std::atoi(value()));
    } else if (a == "--im-port") {
      im = static_cast<uint16_t>(std::atoi(value()));
    } else if (a == "--answer-bytes") {
      sizes.all = std::atol(value());
    } else if (a == "--ranking-bytes") {
      sizes.ranking = std::atol(value());
    } else {
      std::fprintf(stderr,
                   "usage: orbit-echo [--host H] [--game-port P] [--im-port P] "
                   "[--answer-bytes N] [--ranking-bytes N]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  asio::io_context io(1);
  Echo echo(io, sizes);
  uint16_t g = echo.Listen(host, game);
  uint16_t r = echo.Listen(host, im);
  std::printf("orbit-echo listening game %s:%u\norbit-echo listening im %s:%u\n", host.c_str(), g,
              host.c_str(), r);
  std::fflush(stdout);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const asio::error_code&, int) { io.stop(); });
  io.run();
  return 0;
}
