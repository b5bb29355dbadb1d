#include "ServerLinks.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "orbit/host/TcpLink.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/text/HostPorts.hpp"
#include "orbit/text/NumberText.hpp"
#include "server/admin/Grant.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/admin/StreamLog.hpp"

namespace orbit::lobby {

namespace {

// The transport's own lines (connections made and lost) go to the shell's error stream.
class StderrLog final : public Log {
 public:
  void Print(std::string_view line) override { std::cerr << "orbit-lobby: " << line << std::endl; }
};

constexpr int kReachTimeoutMs = 3000;

// A connect to host:port that waits at most kReachTimeoutMs; empty when it connected, else why
// not.
std::string Reach(const std::string& host, uint16_t port) {
  std::string where = host + ":" + FormatNumber(port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(host.c_str(), FormatNumber(port).c_str(), &hints, &found); rc != 0) {
    return "cannot resolve " + host + ": " + ::gai_strerror(rc);
  }
  std::string why = "no address for " + where;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    int err = rc == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, kReachTimeoutMs) <= 0) {
        err = ETIMEDOUT;
      } else {
        socklen_t size = sizeof(err);
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size);
      }
    }
    ::close(fd);
    if (err == 0) {
      ::freeaddrinfo(found);
      return {};
    }
    why = err == ECONNREFUSED ? "connection refused by " + where
          : err == ETIMEDOUT
              ? "no answer from " + where + " in " + FormatNumber(kReachTimeoutMs) + " ms"
              : "cannot connect to " + where + ": " + std::strerror(err);
  }
  ::freeaddrinfo(found);
  return why;
}

Log& TransportLog() {
  static StderrLog log;
  return log;
}

// Declared first, the server outlives the transport to it.
class EmbeddedLink final : public Link {
 public:
  EmbeddedLink(const std::filesystem::path& dbPath, const std::filesystem::path& logPath)
      : logFile_(std::fopen(logPath.c_str(), "a")) {
    if (logFile_ == nullptr) throw std::runtime_error("cannot write " + logPath.string());
    log_ = std::make_unique<server::StreamLog>(logFile_);
    server::ServerOptions options;
    options.host = "127.0.0.1";
    options.dbPath = dbPath.string();
    server_ = std::make_unique<server::OrbitServer>(options, clock_, *log_);
    server_->Start();
    tcp_ = std::make_unique<host::TcpLink>("127.0.0.1", server_->GamePort(), server_->ImPort(),
                                           TransportLog());
    where_ = "an embedded orbit-server on 127.0.0.1:" + FormatNumber(server_->GamePort()) + "," +
             FormatNumber(server_->ImPort()) + ", database " + dbPath.string() + ", log " +
             logPath.string();
  }
  ~EmbeddedLink() override {
    tcp_.reset();
    server_.reset();
    log_.reset();
    std::fclose(logFile_);
  }

  HostTransport& Transport() override { return tcp_->Transport(); }
  bool Online() const override { return true; }
  bool Up(Channel channel) const override { return tcp_->Up(channel); }
  uint64_t Connects(Channel channel) const override { return tcp_->Connects(channel); }
  bool Wait(int timeoutMs) override { return tcp_->Wait(timeoutMs); }
  void Take(std::vector<uint8_t>& batch) override { tcp_->Take(batch); }
  std::string Describe() const override { return where_; }
  bool ApplyGrant(const std::string& account, const Grant& grant, std::string& said) override {
    server::PlayerGrant change;
    if (!server::ParseGrant(grant.changes, change, said)) return false;
    server::GrantOutcome outcome = server_->GrantTo(account, change);
    said = outcome.text;
    return outcome.applied;
  }

 private:
  std::FILE* logFile_;
  SystemClock clock_;
  std::unique_ptr<server::StreamLog> log_;
  std::unique_ptr<server::OrbitServer> server_;
  std::unique_ptr<host::TcpLink> tcp_;
  std::string where_;
};

}  // namespace

bool ParseServerAddress(std::string_view text, std::string& host, uint16_t& gamePort,
                        uint16_t& imPort, std::string& error) {
  std::optional<HostPorts> address = ParseHostPorts(text, PortZero::Refused);
  if (!address) {
    error = "--server takes HOST:GAMEPORT,IMPORT (127.0.0.1:7001,7002), not '" + std::string(text) +
            "'";
    return false;
  }
  host = std::move(address->host);
  gamePort = address->gamePort;
  imPort = address->imPort;
  return true;
}

bool ReachServer(const std::string& host, uint16_t gamePort, uint16_t imPort, std::string& error) {
  for (uint16_t port : {gamePort, imPort}) {
    error = Reach(host, port);
    if (!error.empty()) {
      error += port == gamePort ? " (the game channel)" : " (the relation channel)";
      return false;
    }
  }
  return true;
}

std::unique_ptr<Link> ConnectToServer(const std::string& host, uint16_t gamePort, uint16_t imPort) {
  return std::make_unique<host::TcpLink>(host, gamePort, imPort, TransportLog());
}

std::unique_ptr<Link> StartEmbeddedServer(const std::filesystem::path& dbPath,
                                          const std::filesystem::path& logPath) {
  return std::make_unique<EmbeddedLink>(dbPath, logPath);
}

}  // namespace orbit::lobby
