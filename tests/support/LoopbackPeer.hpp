#pragma once

// A listening loopback socket that plays a server's side of a connection for a test: it
// accepts one connection at a time, writes raw bytes or frames to it and reads frames back.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "orbit/protocol/Framing.hpp"

namespace orbit::testing {

class Peer {
 public:
  Peer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 4);
    socklen_t n = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~Peer() {
    Drop();
    close(listen_);
  }
  bool Accept() {
    pollfd p{listen_, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    Drop();
    conn_ = accept(listen_, nullptr, nullptr);
    return conn_ >= 0;
  }
  void Drop() {
    if (conn_ >= 0) close(conn_);
    conn_ = -1;
  }
  // Writes every byte (a big frame takes several sends), or stops when the peer is gone.
  void Write(std::span<const uint8_t> bytes) {
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  void WriteFrame(uint16_t id, std::vector<uint8_t> body) { Write(MakeFrame(id, body)); }
  std::optional<std::pair<uint16_t, std::vector<uint8_t>>> ReadFrame() {
    std::array<uint8_t, kFrameHeaderSize> h{};
    if (!ReadExactly(h.data(), h.size())) return std::nullopt;
    FrameHeader header = DecodeFrameHeader(h);
    std::vector<uint8_t> body(header.length);
    if (!ReadExactly(body.data(), body.size())) return std::nullopt;
    return std::pair{header.id, std::move(body)};
  }
  uint16_t port = 0;

 private:
  bool ReadExactly(uint8_t* out, size_t n) {
    for (size_t done = 0; done < n;) {
      pollfd p{conn_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return false;
      ssize_t got = recv(conn_, out + done, n - done, 0);
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }
  int listen_ = -1;
  int conn_ = -1;
};

}  // namespace orbit::testing
