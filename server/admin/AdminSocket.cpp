/*
 * Serves an operator's commands over a Unix stream socket and holds the matching client call. The
 * constructor claims the path, binds and listens; Start then keeps one accept pending, and each
 * accepted connection becomes a session that reads a line, passes it to the handler and writes the
 * reply. Stop closes the acceptor and removes the socket file. AdminRequest is the blocking
 * counterpart: it sends one line and reads one back.
 */
#include "server/admin/AdminSocket.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "orbit/platform/services/Log.hpp"

namespace orbit::server {

namespace {

using Local = asio::local::stream_protocol;

// The self captured by each pending operation keeps the session alive; once the write handler is
// gone the last reference goes too, and the socket closes. The handler is held by reference, so
// the AdminSocket must outlive any session still reading.
struct Session : std::enable_shared_from_this<Session> {
  Session(Local::socket socket, AdminSocket::Handler& handler)
      : socket(std::move(socket)), handler(handler) {}
  void Start() {
    auto self = shared_from_this();
    // The limit includes the newline: a line that has not ended within 1024 bytes completes with
    // an error, and the connection closes unanswered.
    asio::async_read_until(socket, asio::dynamic_buffer(in, AdminSocket::kMaxLine), '\n',
                           [self](std::error_code ec, size_t n) {
                             if (ec) return;
                             std::string line = self->in.substr(0, n - 1);
                             self->out = self->handler(line) + "\n";
                             asio::async_write(self->socket, asio::buffer(self->out),
                                               [self](std::error_code, size_t) {});
                           });
  }
  Local::socket socket;
  AdminSocket::Handler& handler;
  std::string in, out;
};

}  // namespace

AdminSocket::AdminSocket(asio::io_context& io, std::string path, Handler handler, Log& log,
                         std::chrono::milliseconds acceptPause)
    : acceptor_(io),
      pause_(io.get_executor(), "admin", acceptPause, log),
      path_(std::move(path)),
      handler_(std::move(handler)),
      log_(log) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  }
  // A socket that still answers belongs to a live server on the same store: refuse to start
  // rather than take its operator's socket away. One that does not answer was left by a server
  // that did not stop, and is replaced.
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(path_, ignored))) {
    Local::socket probe(io);
    std::error_code refused;
    probe.connect(Local::endpoint(path_), refused);
    if (!refused) {
      throw std::runtime_error("another server is running on this store (its admin socket " +
                               path_ + " answers); use orbit-server admin to reach it");
    }
  }
  // bind fails on a path that exists, even when nobody listens there.
  fs::remove(path_, ignored);
  // The socket is made owner-only from the start: no moment exists where others may connect.
  mode_t old = umask(0077);
  acceptor_.open();
  acceptor_.bind(Local::endpoint(path_));
  umask(old);
  ::chmod(path_.c_str(), 0600);
  acceptor_.listen();
}

AdminSocket::~AdminSocket() {
  Stop();
}

void AdminSocket::Start() {
  Accept();
}

void AdminSocket::Stop() {
  // Makes a repeated call do nothing, so the destructor after an explicit Stop cannot remove a
  // socket that another server has since bound at this path.
  if (!acceptor_.is_open()) return;
  std::error_code ignored;
  acceptor_.close(ignored);
  pause_.Cancel();
  std::filesystem::remove(path_, ignored);
}

void AdminSocket::Accept() {
  acceptor_.async_accept([this](std::error_code ec, Local::socket socket) {
    // Closing the acceptor completes the pending accept with an error; this test ends the chain
    // there.
    if (!acceptor_.is_open()) return;
    if (AcceptPause::Applies(ec)) {
      return pause_.Pause(ec, [this] {
        if (acceptor_.is_open()) Accept();
      });
    }
    pause_.Accepted();
    if (ec) return;
    std::make_shared<Session>(std::move(socket), handler_)->Start();
    Accept();
  });
}

std::string AdminRequest(const std::string& path, const std::string& line) {
  try {
    asio::io_context io;
    Local::socket socket(io);
    socket.connect(Local::endpoint(path));
    std::string request = line + "\n";
    asio::write(socket, asio::buffer(request));
    std::string answer;
    std::error_code ec;
    asio::read_until(socket, asio::dynamic_buffer(answer, AdminSocket::kMaxLine), '\n', ec);
    // An answer cut off before its newline is still returned; only an empty one becomes an error.
    if (ec && answer.empty()) return "error: no answer from " + path;
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  } catch (const std::exception& e) {
    return "error: cannot reach the server at " + path + ": " + e.what();
  }
}

}  // namespace orbit::server
