#pragma once

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/net/AcceptPause.hpp"

namespace orbit {
class Log;
}

namespace orbit::server {

// The operator's local socket: a Unix stream socket the server alone owns (mode 0600 inside a
// folder of mode 0700 made for it), one command line in, one answer line out per connection.
// Commands run on the server's I/O thread.
class AdminSocket {
 public:
  using Handler = std::function<std::string(const std::string& line)>;
  static constexpr size_t kMaxLine = 1024;

  // Out of descriptors, accepting waits `acceptPause` and tries again (AcceptPause).
  AdminSocket(asio::io_context& io, std::string path, Handler handler, Log& log,
              std::chrono::milliseconds acceptPause = std::chrono::seconds(1));
  ~AdminSocket();
  void Start();
  void Stop();
  const std::string& path() const { return path_; }

 private:
  void Accept();
  asio::local::stream_protocol::acceptor acceptor_;
  AcceptPause pause_;
  std::string path_;
  Handler handler_;
  Log& log_;
};

// The answer line of a command sent to the server at `path`, or an "error: ..." line when the
// server cannot be reached.
std::string AdminRequest(const std::string& path, const std::string& line);

}  // namespace orbit::server
