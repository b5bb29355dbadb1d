#include "ServerLinks.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/text/HostPorts.hpp"
#include "orbit/transport/tcp/TcpTransport.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/admin/StreamLog.hpp"

namespace orbit::lobby {

namespace {

// The transport's own lines (connections made and lost) go to the shell's error stream.
class StderrLog final : public Log {
 public:
  void Print(std::string_view line) override { std::cerr << "orbit-lobby: " << line << std::endl; }
};

// Collects what the transport delivers; its own heartbeat answers stay with it.
class Collector final : public InboundSink {
 public:
  explicit Collector(std::vector<Frame>& arrived) : arrived_(arrived) {}
  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override {
    if (id == ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT)) return;
    arrived_.push_back(Frame{channel, id, {body.begin(), body.end()}});
  }

 private:
  std::vector<Frame>& arrived_;
};

class TcpLink : public Link {
 public:
  TcpLink(const std::string& host, uint16_t gamePort, uint16_t imPort)
      : where_(host + ":" + std::to_string(gamePort) + "," + std::to_string(imPort)),
        transport_(TcpTransportOptions{.game = {host, gamePort}, .im = {host, imPort}}, log_) {}

  void Send(const Frame& frame) override { transport_.Send(frame.channel, frame.id, frame.body); }
  void Poll(int timeoutMs, std::vector<Frame>& arrived) override {
    Collector collector(arrived);
    if (timeoutMs <= 0) {
      transport_.Poll(collector);
    } else {
      transport_.WaitAndPoll(collector, std::chrono::milliseconds(timeoutMs));
    }
  }
  bool Connected() const override { return true; }
  std::string Describe() const override { return "orbit-server at " + where_; }

 private:
  std::string where_;
  StderrLog log_;
  TcpTransport transport_;
};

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
    tcp_ = std::make_unique<TcpLink>("127.0.0.1", server_->GamePort(), server_->ImPort());
    where_ = "an embedded orbit-server on 127.0.0.1:" + std::to_string(server_->GamePort()) + "," +
             std::to_string(server_->ImPort()) + ", database " + dbPath.string() + ", log " +
             logPath.string();
  }
  ~EmbeddedLink() override {
    tcp_.reset();
    server_.reset();
    log_.reset();
    std::fclose(logFile_);
  }

  void Send(const Frame& frame) override { tcp_->Send(frame); }
  void Poll(int timeoutMs, std::vector<Frame>& arrived) override { tcp_->Poll(timeoutMs, arrived); }
  bool Connected() const override { return true; }
  std::string Describe() const override { return where_; }
  bool ApplyGrant(const std::string& account, const Grant& grant, std::string& error) override {
    server::PlayerGrant change{.level = grant.level,
                               .gold = grant.gold,
                               .diamond = grant.diamond,
                               .cups = grant.cups,
                               .itemId = grant.itemId};
    if (server_->Grant(account, change)) return true;
    error = "the server has no account named " + account;
    return false;
  }

 private:
  std::FILE* logFile_;
  SystemClock clock_;
  std::unique_ptr<server::StreamLog> log_;
  std::unique_ptr<server::OrbitServer> server_;
  std::unique_ptr<TcpLink> tcp_;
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

std::unique_ptr<Link> ConnectToServer(const std::string& host, uint16_t gamePort, uint16_t imPort) {
  return std::make_unique<TcpLink>(host, gamePort, imPort);
}

std::unique_ptr<Link> StartEmbeddedServer(const std::filesystem::path& dbPath,
                                          const std::filesystem::path& logPath) {
  return std::make_unique<EmbeddedLink>(dbPath, logPath);
}

}  // namespace orbit::lobby
