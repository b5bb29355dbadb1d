/*
 * Takes connections in a loop: the handler of one accept starts the next, at once or after a
 * pause. An accepted socket must pass the budget before it becomes a Connection, and the map's
 * shared_ptr then keeps it alive. Its end comes back through OnClosed, which returns its place in
 * the budget and tells the outer handler.
 */
#include "server/net/Listener.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/text/NumberText.hpp"
#include "server/net/ServerBudget.hpp"

namespace orbit::server {

Listener::Listener(asio::io_context& io, Channel channel, const std::string& host, uint16_t port,
                   ChannelLimits limits, ServerBudget& budget, FrameHandler& handler, Log& log)
    : acceptor_(io),
      pause_(io.get_executor(), channel == Channel::Game ? "game" : "im",
             budget.limits().acceptPause, log),
      channel_(channel),
      limits_(limits),
      budget_(budget),
      handler_(handler),
      log_(log) {
  asio::ip::tcp::endpoint endpoint(asio::ip::make_address(host), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  auto bound = acceptor_.local_endpoint();
  // Read back from the socket, since with port 0 the system has only now chosen the number.
  port_ = bound.port();
  address_ = bound.address().to_string();
}

void Listener::Start() {
  Accept();
}

void Listener::Stop() {
  asio::error_code ignored;
  acceptor_.close(ignored);
  // Closing the acceptor does not reach a retry that is waiting on the timer.
  pause_.Cancel();
  // Closing removes each connection from the map through OnClosed: walk a copy.
  auto open = connections_;
  for (auto& [number, connection] : open) connection->Close("server stopping");
  connections_.clear();
}

void Listener::Accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
    // An accept that completed just before Stop can still arrive without an error, hence the
    // second test.
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (AcceptPause::Applies(ec)) {
      auto retry = [this] {
        // The wait may already have run out when Stop cancels it, so the retry looks at the
        // acceptor again.
        if (acceptor_.is_open()) Accept();
      };
      return pause_.Pause(ec, retry, U64ToText(budget_.OpenConnections()) + " connections open");
    }
    // Reached by other errors too: whatever is not a shortage of resources ends the run of pauses.
    pause_.Accepted();
    if (!ec) {
      Accepted(std::move(socket));
    } else {
      log_.Print(std::string("accept failed: ") + ec.message());
    }
    Accept();
  });
}

void Listener::Accepted(asio::ip::tcp::socket socket) {
  asio::error_code ec;
  asio::ip::tcp::endpoint peer = socket.remote_endpoint(ec);
  if (ec) return;  // gone already: the socket closes with this scope
  if (!budget_.Admit(peer.address())) {
    socket.close(ec);
    return;
  }
  uint64_t number = next_++;
  auto connection = std::make_shared<Connection>(
      std::move(socket), peer, channel_, number, limits_, &budget_.buffers(),
      static_cast<FrameHandler&>(*this), log_, &budget_.output());
  connections_.emplace(number, connection);
  connection->Start();
}

void Listener::OnClosed(Connection& c) {
  // This address is already an AddressKey; Release takes the key of it again, which changes
  // nothing, so it finds the entry that Admit counted.
  budget_.Release(c.address());
  handler_.OnClosed(c);
  // Dropped on a later turn of the loop: whoever closed it may still be inside one of its calls.
  asio::post(acceptor_.get_executor(), [this, number = c.number()] { connections_.erase(number); });
}

}  // namespace orbit::server
