#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace orbit {
class Log;
}

namespace orbit::server {

// What an acceptor does when an accept fails for want of descriptors or socket memory (EMFILE,
// ENFILE, ENOBUFS, ENOMEM): another accept at once would fail the same way, and Linux fails it
// whether a connection waits or not, so it waits `pause` and tries again instead of spinning.
// The first pause of a run is logged, and so is the accept that ends it.
class AcceptPause {
 public:
  // `name` opens the log lines ("game", "admin").
  AcceptPause(const asio::any_io_executor& executor, std::string name,
              std::chrono::milliseconds pause, Log& log);

  // Whether `ec` is such a failure.
  static bool Applies(const asio::error_code& ec);
  // Runs `retry` after the pause (not when cancelled). `detail` is added to the first line of a
  // run ("12 connections open").
  void Pause(const asio::error_code& ec, std::function<void()> retry,
             const std::string& detail = {});
  // An accept completed: the end of a run of pauses is logged.
  void Accepted();
  void Cancel() { timer_.cancel(); }

 private:
  asio::steady_timer timer_;
  std::string name_;
  std::chrono::milliseconds pause_;
  Log& log_;
  uint64_t pauses_ = 0;  // of the present run
};

}  // namespace orbit::server
