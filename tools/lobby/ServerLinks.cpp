/*
 * Makes the links that talk to a server, either one already running or one started inside this
 * process. For a running one, ReachServer tries both ports first: Reach connects, Probe sends a
 * heartbeat on the game channel, and FirstBytesWhy judges the answer. These three return an empty
 * string for "nothing against it" and a reason otherwise. Those test connections are closed again,
 * and the link opens its own. EmbeddedLink owns the server, its log and the transport to it, and
 * passes the Link calls on to that transport.
 */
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

#include "Drawing.hpp"
#include "Hex.hpp"
#include "orbit/host/TcpLink.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MessageTable.hpp"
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

// Holds for each wait on its own: a game port with one address can take up to 3 s to connect and 3
// s more for the probe.
constexpr int kReachTimeoutMs = 3000;

// What the first bytes an address answered say about it: empty when they begin a frame of a
// message we know (or nothing came), else why it is no orbit-server.
std::string FirstBytesWhy(std::span<const uint8_t> bytes, bool closed, const std::string& where) {
  if (bytes.empty()) return {};
  // The first 16 bytes, as text where they are ASCII and in hex where not.
  std::string shown;
  // An answer of "HTTP/1.1 400 Bad Request" is quoted as "HTTP/1.1 400 Bad", which is enough to
  // tell what is listening.
  for (uint8_t b : bytes.first(std::min<size_t>(bytes.size(), 16))) {
    shown += b < 0x80 ? Escaped(std::string(1, static_cast<char>(b)))
                      : "\\x" + msg::ToHex(std::span<const uint8_t>(&b, 1));
  }
  std::string said = where + " is not an orbit-server: its answer \"" + shown + "\"";
  // Too few bytes for a header prove something only when the peer has closed. While the connection
  // is open the rest may still come, so the peer is accepted.
  if (bytes.size() < kFrameHeaderSize) {
    return closed ? said + " is no frame" : std::string();
  }
  FrameHeader header = DecodeFrameHeader(bytes.first<kFrameHeaderSize>());
  // Four bytes of some other protocol, read as a length, can give a huge number, so the limit
  // catches many foreign answers before the id is looked up.
  if (header.length > kMaxFrameBody) {
    return said + " does not parse as frames (a frame of " + FormatNumber(header.length) +
           " bytes)";
  }
  if (gMessageTable().FindRow(header.id) == nullptr) {
    return said + " does not parse as frames (no message " + FormatNumber(header.id) + ")";
  }
  return {};
}

// Sends a heartbeat, which an orbit-server's game channel answers at once, and reads the first
// bytes that come back within kReachTimeoutMs: a peer that says nothing is taken as it is (the
// transport finds out), one that answers what is no frame is named.
std::string Probe(int fd, const std::string& where) {
  BinaryWriter body;
  Encode(body, NullStruct{});
  std::vector<uint8_t> beat = MakeFrame(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), body.Bytes());
  // MSG_NOSIGNAL makes a send to a closed peer fail with an error; without it SIGPIPE could end
  // the process. A failed or short send is no verdict on the peer, so the result is empty.
  if (::send(fd, beat.data(), beat.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(beat.size())) {
    return {};
  }
  std::vector<uint8_t> got(64);
  size_t have = 0;
  bool closed = false;
  // One deadline covers all the reads, so a peer that sends a byte at a time cannot stretch the
  // wait.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReachTimeoutMs);
  while (have < kFrameHeaderSize && !closed) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    // The time left is tested before poll, because a negative timeout would make poll wait without
    // end.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t n = ::recv(fd, got.data() + have, got.size() - have, 0);
    // Zero means the peer closed; an error is treated the same, since no more bytes will come.
    if (n <= 0) {
      closed = true;
    } else {
      have += static_cast<size_t>(n);
    }
  }
  return FirstBytesWhy(std::span<const uint8_t>(got.data(), have), closed, where);
}

// A connect to host:port that waits at most kReachTimeoutMs (and, with probe, the probe's answer);
// empty when it connected to what may be an orbit-server, else why not.
std::string Reach(const std::string& host, uint16_t port, bool probe) {
  std::string where = host + ":" + FormatNumber(port);
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are asked for, and the loop below tries them in the order they
  // are returned.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(host.c_str(), FormatNumber(port).c_str(), &hints, &found); rc != 0) {
    return "cannot resolve " + host + ": " + ::gai_strerror(rc);
  }
  // Stays the answer when no socket could be made for any of the addresses.
  std::string why = "no address for " + where;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    // Non-blocking, so connect returns at once with EINPROGRESS and poll sets the limit on the
    // wait.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    int err = rc == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, kReachTimeoutMs) <= 0) {
        err = ETIMEDOUT;
      } else {
        // A socket also becomes writable when its connect fails, so poll alone does not tell.
        // SO_ERROR holds the outcome, and 0 means connected.
        socklen_t size = sizeof(err);
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size);
      }
    }
    // The first address that connects settles it: if the probe finds fault there, the remaining
    // ones are not tried.
    if (err == 0) {
      ::freeaddrinfo(found);
      std::string why = probe ? Probe(fd, where) : std::string();
      ::close(fd);
      return why;
    }
    ::close(fd);
    // Overwritten for each address that fails, so the caller hears about the last one tried.
    why = err == ECONNREFUSED ? "connection refused by " + where
          : err == ETIMEDOUT
              ? "no answer from " + where + " in " + FormatNumber(kReachTimeoutMs) + " ms"
              : "cannot connect to " + where + ": " + std::strerror(err);
  }
  ::freeaddrinfo(found);
  return why;
}

Log& TransportLog() {
  // One log shared by the links, made on the first call and kept until the program ends, so it
  // outlives a link that refers to it.
  static StderrLog log;
  return log;
}

// Declared first, the server outlives the transport to it.
class EmbeddedLink final : public Link {
 public:
  // The order matters: the server is built on the log and the clock, and its ports are read only
  // after Start, because the options set none here. A failed step throws, and MakeLink turns that
  // into a reason.
  EmbeddedLink(const std::filesystem::path& dbPath, const std::filesystem::path& logPath)
      : logFile_(std::fopen(logPath.c_str(), "a")) {
    if (logFile_ == nullptr) throw std::runtime_error("cannot write " + logPath.string());
    log_ = std::make_unique<server::StreamLog>(logFile_);
    server::ServerOptions options;
    // Loopback only, so other machines cannot connect to the embedded server.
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
  // Taken down in the reverse order of building. The resets are written out because members are
  // destroyed only after this body, and by then the file under the log is already closed.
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
  void Hold(bool held) override { tcp_->Hold(held); }
  bool Wait(int timeoutMs) override { return tcp_->Wait(timeoutMs); }
  void Take(std::vector<uint8_t>& batch) override { tcp_->Take(batch); }
  std::string Describe() const override { return where_; }
  // Goes straight to the server object, not over the connection. On false, said holds the reason,
  // either from parsing the changes or from the server.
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
  // A port of 0 is refused, as there is nothing to connect to. The three outputs are set only when
  // the whole text parses.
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

// The game port goes first, and the first failure ends the check, so error names a single channel.
// On success error is left empty.
bool ReachServer(const std::string& host, uint16_t gamePort, uint16_t imPort, std::string& error) {
  for (uint16_t port : {gamePort, imPort}) {
    // The relation channel answers nothing before a login: its connect alone is checked.
    error = Reach(host, port, port == gamePort);
    if (!error.empty()) {
      error += port == gamePort ? " (the game channel)" : " (the relation channel)";
      return false;
    }
  }
  return true;
}

// Checks nothing itself; MakeLink calls ReachServer beforehand.
std::unique_ptr<Link> ConnectToServer(const std::string& host, uint16_t gamePort, uint16_t imPort) {
  return std::make_unique<host::TcpLink>(host, gamePort, imPort, TransportLog());
}

// Throws when the log cannot be opened, so the caller needs a try block.
std::unique_ptr<Link> StartEmbeddedServer(const std::filesystem::path& dbPath,
                                          const std::filesystem::path& logPath) {
  return std::make_unique<EmbeddedLink>(dbPath, logPath);
}

}  // namespace orbit::lobby
