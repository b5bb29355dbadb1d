/*
 * Serves the lobby to a browser over HTTP. The server's threads leave the lobby alone: a handler
 * queues a task through OnSession, which writes to the eventfd and waits for the future, and the
 * session's thread runs the task in RunPending. Changes flow the other way, from the feed's
 * subscription through OnChange into events_, from which each /api/events stream sends what it has
 * not yet seen. Start binds and begins to listen; Stop releases waiting streams and requests
 * before it joins the server's thread.
 */
#include "WebView.hpp"

#include <httplib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>

#include "CommandLine.hpp"
#include "WebJson.hpp"
#include "WebPage.hpp"

namespace orbit::lobby::web {

namespace {

using namespace std::chrono_literals;

// How long a request waits for the session's thread (a long `wait` line holds it).
constexpr auto kSessionWait = 10s;
// A stream with nothing to say sends a comment this often, so a dead peer is noticed.
constexpr auto kKeepAlive = 15s;
// The events kept for a stream that is behind; one further behind is told to draw afresh.
constexpr size_t kKeptEvents = 256;
constexpr size_t kMaxBody = 16 * 1024;
constexpr size_t kDefaultRows = 50;
constexpr size_t kMaxRows = 1000;

void Answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(Dump(body), "application/json");
}

void Refuse(httplib::Response& res, int status, std::string_view why) {
  Answer(res, status, Json{{"ok", false}, {"error", why}});
}

// A shell word: quoted, with its quotes and backslashes escaped (CommandLine reads it back).
std::string Quote(std::string_view word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// A missing, malformed or overflowing n gives the default, and a large one is capped: "12x" gives
// 50, "5000" gives 1000.
size_t Rows(const httplib::Request& req) {
  if (!req.has_param("n")) return kDefaultRows;
  std::string text = req.get_param_value("n");
  size_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return kDefaultRows;
  return std::min(n, kMaxRows);
}

constexpr std::string_view kTokenCookie = "orbit_token";

// The token in the address, a header or the page's cookie.
bool Carries(const httplib::Request& req, const std::string& token) {
  // The first place that holds a token decides: a wrong one in the address is not made good by a
  // right cookie.
  if (req.has_param("token")) return req.get_param_value("token") == token;
  if (req.has_header("X-Orbit-Token")) return req.get_header_value("X-Orbit-Token") == token;
  std::string cookies = req.get_header_value("Cookie");
  std::string_view rest = cookies;
  // Splits "a=1; orbit_token=X" at the semicolons and drops the spaces before each name; the '='
  // test keeps a longer cookie name with the same beginning from matching.
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string_view pair = rest.substr(0, end);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (pair.starts_with(kTokenCookie) && pair.size() > kTokenCookie.size() &&
        pair[kTokenCookie.size()] == '=' && pair.substr(kTokenCookie.size() + 1) == token)
      return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// Eight 32-bit words of four bytes each, at two hex digits a byte, make 64 characters. Bytes are
// taken lowest first, so 0x12345678 adds "78563412".
std::string MakeToken() {
  std::random_device random;  // the kernel's generator
  std::string token;
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 8; ++i) {
    uint32_t word = random();
    for (int j = 0; j < 4; ++j) {
      token += kDigits[(word >> (j * 8 + 4)) & 0xF];
      token += kDigits[(word >> (j * 8)) & 0xF];
    }
  }
  return token;
}

// The shell line an action of the page stands for: click, toggle, slide, type on a widget
// ("SCREEN:PATH"), confirm, cancel, open and close a screen; or a shell line as it is typed.
std::optional<std::string> ActionLine(const Json& act, std::string& error) {
  if (!act.is_object()) {
    error = "expected a JSON object";
    return std::nullopt;
  }
  // Numbers and booleans become their JSON text, so a value of 0.5 and one of "0.5" give the same
  // word; null, objects and arrays count as absent.
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = act.find(key);
    if (it == act.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
  };
  std::optional<std::string> line = text("line");
  if (line) return line;
  std::optional<std::string> action = text("action");
  if (!action) {
    error = "expected \"line\" or \"action\"";
    return std::nullopt;
  }
  std::optional<std::string> target = text("target");
  std::optional<std::string> value = text("value");
  std::string_view a = *action;
  bool onWidget = a == "click" || a == "toggle" || a == "slide" || a == "type";
  bool onScreen = a == "open" || a == "close";
  if (!onWidget && !onScreen && a != "confirm" && a != "cancel") {
    error = "unknown action '" + *action +
            "': click, toggle, slide, type, confirm, cancel, open, close, or a \"line\"";
    return std::nullopt;
  }
  std::string out = *action;
  if (onWidget && !target) {
    error = *action + " needs a \"target\" (SCREEN:PATH)";
    return std::nullopt;
  }
  // Action type with target S:P and value a b becomes type "S:P" "a b"; for the other actions the
  // value goes in unquoted, as in slide "S:P" 0.5.
  if (target) out += " " + Quote(*target);
  if (value) out += " " + (a == "type" ? Quote(*value) : *value);
  return out;
}

}  // namespace

bool ParseWebAddress(std::string_view text, std::string& host, int& port, std::string& error) {
  host = "127.0.0.1";
  port = 0;
  if (text.empty()) return true;
  size_t colon = text.rfind(':');
  std::string_view name = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (!name.empty()) host = std::string(name);
  if (colon == std::string_view::npos) return true;
  std::string_view digits = text.substr(colon + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 0 ||
      port > 65535) {
    error = "--web takes HOST:PORT, got '" + std::string(text) + "'";
    return false;
  }
  return true;
}

bool IsLoopback(std::string_view host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

WebView::WebView(Lobby& lobby, WebOptions options) : lobby_(lobby), options_(std::move(options)) {
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // Set before subscribing, so a stream opened before the first change starts from the feed's
  // present serial.
  lastSerial_ = lobby_.Session().Feed().Serial();
  changes_ = lobby_.Session().Feed().Subscribe<&WebView::OnChange>(this);
}

WebView::~WebView() {
  // Stop joins the server's thread before the descriptor closes, since handlers write to wakeFd_.
  Stop();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool WebView::Start(std::string& error) {
  if (!ParseWebAddress(options_.address, host_, port_, error)) return false;
  // Only an address off loopback gets a token; an empty token_ turns the check in Routes off.
  if (!IsLoopback(host_)) token_ = MakeToken();
  server_ = std::make_unique<httplib::Server>();
  server_->set_payload_max_length(kMaxBody);
  Routes();
  if (port_ == 0) {
    port_ = server_->bind_to_any_port(host_);
    if (port_ <= 0) {
      error = "the web view cannot listen on " + host_;
      return false;
    }
  } else if (!server_->bind_to_port(host_, port_)) {
    error = "the web view cannot listen on " + host_ + ":" + std::to_string(port_);
    return false;
  }
  std::string port = ":" + std::to_string(port_);
  ownHosts_ = {host_ + port};
  if (IsLoopback(host_)) {
    for (const char* alias : {"127.0.0.1", "localhost"}) {
      if (host_ != alias) ownHosts_.push_back(alias + port);
    }
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Until the server runs, a stop would not reach it: its thread would wait in accept for good.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(1ms);
  return true;
}

bool WebView::OwnHost(std::string_view host) const {
  if (std::find(ownHosts_.begin(), ownHosts_.end(), host) != ownHosts_.end()) return true;
  if (host_ != "0.0.0.0") return false;
  // Listening on every address: any address of this machine, written as one; a name could be
  // anyone's (DNS rebinding).
  std::string port = ":" + std::to_string(port_);
  if (!host.ends_with(port)) return false;
  std::string_view name = host.substr(0, host.size() - port.size());
  return !name.empty() && name.find_first_not_of("0123456789.") == std::string_view::npos;
}

std::string WebView::Url() const {
  std::string url = "http://" + host_ + ":" + std::to_string(port_) + "/";
  if (!token_.empty()) url += "?token=" + token_;
  return url;
}

void WebView::Stop() {
  {
    std::lock_guard lock(eventsMutex_);
    // Set before the server stops: the streams wake, see it and end, and OnSession takes no new
    // tasks, so the server's thread can be joined.
    stopping_ = true;
  }
  eventsChanged_.notify_all();
  {
    // Destroying a task that has not run breaks its promise, so the waiting get throws at once and
    // OnSession returns nothing.
    std::lock_guard lock(tasksMutex_);
    tasks_.clear();  // their requests get no answer: 503
  }
  if (server_ != nullptr) server_->stop();
  if (thread_.joinable()) thread_.join();
  changes_.Reset();
}

// Drains the counter before taking the tasks: one queued in between is run now, and one queued
// after the swap leaves its own wake-up for the next poll. In the other order that wake-up could
// be lost.
void WebView::RunPending() {
  uint64_t count = 0;
  if (::read(wakeFd_, &count, sizeof count) < 0) count = 0;  // nothing to drain
  std::deque<std::packaged_task<std::string()>> due;
  {
    std::lock_guard lock(tasksMutex_);
    // The tasks run outside the lock, so requests can queue more while a long one is running.
    due.swap(tasks_);
  }
  for (auto& task : due) task();  // an exception lands in the request's future
}

// Blocks a server thread until the session's thread has run make; called on the session's thread
// it would wait for itself. Nothing comes back when the view is stopping, the wait exceeds
// kSessionWait or make throws. A task that timed out stays queued, so what make captures from a
// handler must be held by value.
std::optional<std::string> WebView::OnSession(std::function<std::string()> make) {
  std::packaged_task<std::string()> task(std::move(make));
  std::future<std::string> answer = task.get_future();
  {
    std::lock_guard lock(tasksMutex_);
    if (stopping_) return std::nullopt;
    tasks_.push_back(std::move(task));
  }
  uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) {
    // The counter is full: the session has a wake-up waiting already.
  }
  if (answer.wait_for(kSessionWait) != std::future_status::ready) return std::nullopt;
  try {
    return answer.get();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Makes the event's text once for all the streams, before it takes the lock. Dump's single line
// matters here, as a line break would end the data field early.
void WebView::OnChange(const host::FeedChange& change) {
  std::string text = "id: " + std::to_string(change.serial) +
                     "\nevent: change\ndata: " + Dump(ChangeJson(change, lobby_.Host())) + "\n\n";
  {
    std::lock_guard lock(eventsMutex_);
    events_.push_back({change.serial, std::move(text)});
    if (events_.size() > kKeptEvents) events_.pop_front();
    lastSerial_ = change.serial;
  }
  eventsChanged_.notify_all();
}

void WebView::Routes() {
  httplib::Server& s = *server_;
  // Every request: the server's own Host, no foreign Origin, and the token off loopback.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    auto own = [&](std::string_view host) { return OwnHost(host); };
    if (!own(req.get_header_value("Host"))) {
      Refuse(res, 403, "this server answers to its own address only");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.has_header("Origin")) {
      std::string origin = req.get_header_value("Origin");
      // Past the seven characters of the scheme an Origin has the form of a Host header, so the
      // same test serves both; an Origin of "null" is refused.
      if (!origin.starts_with("http://") || !own(std::string_view(origin).substr(7))) {
        Refuse(res, 403, "requests from another site are refused");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    if (!token_.empty()) {
      if (!Carries(req, token_)) {
        Refuse(res, 403, "the address printed at start carries the token this needs");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    // The page's own requests (its script, its API calls) carry the token as a cookie that no
    // other site's page sends.
    if (!token_.empty())
      res.set_header("Set-Cookie", std::string(kTokenCookie) + "=" + token_ +
                                       "; Path=/; HttpOnly; SameSite=Strict");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-store");
    return httplib::Server::HandlerResponse::Unhandled;
  });

  for (const PageFile& file : PageFiles()) {
    std::string path = file.path == "index.html" ? "/" : "/" + std::string(file.path);
    // The file is held by reference, so the page files' storage must last as long as the server.
    s.Get(path, [&file](const httplib::Request&, httplib::Response& res) {
      res.set_content(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size(),
                      std::string(file.type).c_str());
      res.set_header("Content-Security-Policy",
                     "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
    });
  }

  auto serve = [this](std::function<std::string()> make) {
    return [this, make](const httplib::Request&, httplib::Response& res) {
      std::optional<std::string> body = OnSession(make);
      if (!body) return Refuse(res, 503, "the session did not answer in time");
      res.set_content(*body, "application/json");
    };
  };
  s.Get("/api/screens", serve([this] { return Dump(ScreensJson(lobby_.Session())); }));
  s.Get("/api/state", serve([this] { return Dump(StateJson(lobby_)); }));
  s.Get("/api/traffic", [this](const httplib::Request& req, httplib::Response& res) {
    size_t n = Rows(req);
    std::optional<std::string> body =
        OnSession([this, n] { return Dump(TrafficJson(lobby_.Session().Traffic(), n)); });
    if (!body) return Refuse(res, 503, "the session did not answer in time");
    res.set_content(*body, "application/json");
  });
  s.Get("/api/journal", [this](const httplib::Request& req, httplib::Response& res) {
    size_t n = Rows(req);
    std::optional<std::string> body =
        OnSession([this, n] { return Dump(JournalJson(lobby_.Host().journal, n)); });
    if (!body) return Refuse(res, 503, "the session did not answer in time");
    res.set_content(*body, "application/json");
  });

  s.Post("/api/act", [this](const httplib::Request& req, httplib::Response& res) {
    // Matching only the beginning admits a charset after the type. A plain HTML form cannot send
    // this type.
    if (req.get_header_value("Content-Type").find("application/json") != 0)
      return Refuse(res, 415, "an action is a JSON object (Content-Type: application/json)");
    // With exceptions off, broken JSON gives a discarded value, which is no object, so ActionLine
    // turns it down with a message.
    Json act = Json::parse(req.body, nullptr, false);
    std::string error;
    std::optional<std::string> line = ActionLine(act, error);
    if (!line) return Refuse(res, 400, error);
    CommandLine words(*line);
    if (words.Next() == "quit") return Refuse(res, 400, "quit is the terminal's");
    // A command that fails still answers with status 200 and its error in the body; 503 is kept
    // for a session that gave no answer.
    std::optional<std::string> body = OnSession([this, command = *line] {
      Outcome outcome = lobby_.Execute(command);
      return Dump(Json{{"ok", outcome.ok},
                       {"line", command},
                       {"text", outcome.text},
                       {"error", outcome.error},
                       {"serial", lobby_.Session().Feed().Serial()}});
    });
    if (!body) return Refuse(res, 503, "the session did not answer in time");
    res.set_content(*body, "application/json");
  });

  s.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
    struct Stream {
      uint64_t seen = 0;
      bool greeted = false;
    };
    // Shared, because the handler returns before the provider is called, and copies of the
    // provider must see the same progress.
    auto stream = std::make_shared<Stream>();
    {
      std::lock_guard lock(eventsMutex_);
      // Changes from here on are sent, even those that come before the greeting goes out.
      stream->seen = lastSerial_;
    }
    res.set_chunked_content_provider(
        "text/event-stream", [this, stream](size_t, httplib::DataSink& sink) {
          std::string out;
          std::unique_lock lock(eventsMutex_);
          if (!stream->greeted) {
            // The stream's start: the page draws from /api/screens, then applies what follows.
            stream->greeted = true;
            out = "retry: 1000\nevent: hello\ndata: {\"serial\":" + std::to_string(stream->seen) +
                  "}\n\n";
          } else {
            eventsChanged_.wait_for(lock, kKeepAlive,
                                    [&] { return stopping_ || lastSerial_ > stream->seen; });
            if (stopping_) return false;
            if (lastSerial_ > stream->seen) {
              // Serials are taken to rise by one: with seen at 10 and 12 the oldest kept, 11 is
              // gone, so a resync goes ahead of the events still held.
              if (events_.empty() || events_.front().serial > stream->seen + 1)
                out = "event: resync\ndata: {}\n\n";  // too far behind: draw afresh
              for (const Event& e : events_) {
                if (e.serial > stream->seen) out += e.text;
              }
              stream->seen = lastSerial_;
            } else {
              out = ": still here\n\n";
            }
          }
          // A slow client can block the write; holding the lock then would stall OnChange on the
          // session's thread.
          lock.unlock();
          return sink.write(out.data(), out.size());
        });
  });
}

}  // namespace orbit::lobby::web
