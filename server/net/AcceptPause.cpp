/*
 * Recognises accept failures caused by exhausted resources and retries after a timer wait. Pause
 * and Accepted share one counter, so a run of failures gives a single opening line and a single
 * closing line.
 */
#include "server/net/AcceptPause.hpp"

#include <cerrno>

#include "orbit/platform/services/Log.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::server {

AcceptPause::AcceptPause(const asio::any_io_executor& executor, std::string name,
                         std::chrono::milliseconds pause, Log& log)
    : timer_(executor), name_(std::move(name)), pause_(pause), log_(log) {}

bool AcceptPause::Applies(const asio::error_code& ec) {
  // The errno constants below mean something only in the system category; the same number in
  // another category is a different error.
  if (ec.category() != asio::system_category()) return false;
  return ec.value() == EMFILE || ec.value() == ENFILE || ec.value() == ENOBUFS ||
         ec.value() == ENOMEM;
}

void AcceptPause::Pause(const asio::error_code& ec, std::function<void()> retry,
                        const std::string& detail) {
  if (pauses_++ == 0) {
    log_.Print(name_ + " accept paused: " + ec.message() +
               (detail.empty() ? std::string() : " (" + detail + ")") + "; trying again every " +
               U64ToText(static_cast<uint64_t>(pause_.count())) + " ms");
  }
  timer_.expires_after(pause_);
  timer_.async_wait([retry = std::move(retry)](const asio::error_code& waited) {
    // A cancelled wait arrives here with an error set, so its retry is dropped.
    if (!waited) retry();
  });
}

void AcceptPause::Accepted() {
  if (pauses_ == 0) return;
  log_.Print(name_ + " accepting again after " + U64ToText(pauses_) +
             (pauses_ == 1 ? " pause" : " pauses"));
  pauses_ = 0;
}

}  // namespace orbit::server
