/*
 * Collects the writes of a loop turn into one commit and runs slow work on other threads. The
 * first write holds the gate and queues CommitGroup, which releases the waiting answers or fails
 * them. GroupCommits must be called before the database can report a group, as it sets gate_.
 */
#include "server/services/IoLoop.hpp"

#include <memory>
#include <string>

#include "orbit/platform/services/Log.hpp"
#include "server/net/Connection.hpp"
#include "server/store/Store.hpp"

namespace orbit::server {

void IoLoop::GroupCommits(OutputGate& gate) {
  gate_ = &gate;
  store_.db().CheckpointInBackground();
  store_.db().GroupCommits([this] {
    gate_->Hold();
    // After the handlers already queued: their writes join this commit.
    asio::post(io_, [this] { CommitGroup(); });
  });
}

// Errors are logged here because an exception leaving a destructor ends the program.
IoLoop::~IoLoop() {
  try {
    store_.db().CommitGroup();
  } catch (const StoreError& e) {
    log_.Print(std::string("the last group commit failed: ") + e.what());
  }
}

void IoLoop::CommitGroup() {
  try {
    store_.db().CommitGroup();
    gate_->Release();
  } catch (const StoreError& e) {
    log_.Print(std::string("a group commit failed: ") + e.what());
    gate_->Fail("its answers waited on a commit that failed");
  }
}

void IoLoop::Offload(Connection& c, std::function<void()> work,
                     std::function<void(Connection*)> then) {
  // A weak pointer doesn't keep the connection alive while the work runs.
  std::weak_ptr<Connection> weak = c.weak_from_this();
  asio::post(workers_, [&io = io_, weak, work = std::move(work), then = std::move(then)]() mutable {
    work();
    asio::post(io, [weak, then = std::move(then)] {
      auto connection = weak.lock();
      then(connection && connection->Open() ? connection.get() : nullptr);
    });
  });
}

}  // namespace orbit::server
