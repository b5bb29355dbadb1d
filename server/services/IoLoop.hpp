#pragma once

#include <asio.hpp>
#include <functional>

namespace orbit {
class Log;
}  // namespace orbit

namespace orbit::server {

class Connection;
class OutputGate;
class Store;

// The I/O thread's loop as the services use it: work run off it and brought back, and the
// writes of each turn committed as one group. One per server.
class IoLoop {
 public:
  IoLoop(asio::io_context& io, asio::thread_pool& workers, Store& store, Log& log)
      : io_(io), workers_(workers), store_(store), log_(log) {}
  ~IoLoop();  // commits the open group: its writes are kept, though their answers never went

  // Group commit: the writes of one turn of the loop are one commit, and every answer sent
  // meanwhile waits at `gate` until it is done (Database::GroupCommits); checkpoints run on a
  // thread of their own (Database::CheckpointInBackground).
  void GroupCommits(OutputGate& gate);

  // Runs `work` on a worker thread (password hashing: tens of milliseconds and 64 MiB that the
  // I/O thread must not wait for), then `then` back on the I/O thread, always: with the
  // connection while it is open, else with nullptr. `work` touches neither the store nor a
  // connection.
  void Offload(Connection& c, std::function<void()> work, std::function<void(Connection*)> then);

 private:
  void CommitGroup();

  asio::io_context& io_;
  asio::thread_pool& workers_;
  Store& store_;
  Log& log_;
  OutputGate* gate_ = nullptr;
};

}  // namespace orbit::server
