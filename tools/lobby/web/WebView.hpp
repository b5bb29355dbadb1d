#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Lobby.hpp"
#include "orbit/host/ChangeFeed.hpp"

namespace httplib {
class Server;
}

namespace orbit::lobby::web {

// Where the web view listens: HOST:PORT, an empty text for 127.0.0.1 and a free port.
struct WebOptions {
  std::string address;
};

// The address of `--web [HOST:PORT]`: the host and port, with 127.0.0.1 and 0 (a free port)
// for what is left out. False with a one-line reason.
bool ParseWebAddress(std::string_view text, std::string& host, int& port, std::string& error);
// 127.0.0.0/8, ::1 and localhost.
bool IsLoopback(std::string_view host);

// The lobby in a browser: an HTTP server on a thread of its own that serves the page and an API
// over the lobby's session. The session is the shell's thread's: every request is handed to it
// as a task, which that thread runs in RunPending, and the request waits for its answer. The
// change feed reaches the page as server-sent events; actions run as shell lines through
// Lobby::Execute, the terminal's one path.
//
// Safety: loopback unless an address is given, and then every request must carry the token
// made at start (in the printed address); a request whose Host or Origin is not the server's own
// address is refused; bodies are capped.
class WebView {
 public:
  WebView(Lobby& lobby, WebOptions options);
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Binds and starts serving. False with a one-line reason.
  bool Start(std::string& error);
  // The page's address, with the token when one is needed.
  std::string Url() const;
  int Port() const { return port_; }
  const std::string& Token() const { return token_; }

  // Runs the tasks the requests handed over; the session's thread calls it between lines.
  void RunPending();
  // Readable when tasks are waiting (for a poll beside the terminal).
  int WakeFd() const { return wakeFd_; }

 private:
  struct Event {
    uint64_t serial;
    std::string text;  // the whole event, "id: ...\ndata: ...\n\n"
  };

  // Runs `make` on the session's thread and gives its answer; empty when the session did not
  // take it in time or the view is stopping.
  std::optional<std::string> OnSession(std::function<std::string()> make);
  void OnChange(const host::FeedChange& change);
  // Whether a Host header (or an Origin's host) names this server.
  bool OwnHost(std::string_view host) const;
  void Routes();
  void Stop();

  Lobby& lobby_;
  WebOptions options_;
  std::string host_;
  int port_ = 0;
  std::string token_;                  // empty on loopback
  std::vector<std::string> ownHosts_;  // what Host may say: "127.0.0.1:PORT", ...
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;

  std::mutex tasksMutex_;
  std::deque<std::packaged_task<std::string()>> tasks_;
  int wakeFd_ = -1;

  std::mutex eventsMutex_;
  std::condition_variable eventsChanged_;
  std::deque<Event> events_;  // the last ones, for the streams to catch up from
  uint64_t lastSerial_ = 0;
  bool stopping_ = false;

  Subscription changes_;
};

}  // namespace orbit::lobby::web
