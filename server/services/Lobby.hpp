#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "orbit/platform/services/Clock.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "server/net/Connection.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/services/Trust.hpp"
#include "server/store/Store.hpp"

namespace orbit {
class DataUtil;
class Log;
}  // namespace orbit

namespace orbit::server {

// What the services share: the store, the trust keys, the tables, the clock, the log, and who
// is in the game on which connection. One per server, used on its I/O thread only.
class Lobby {
 public:
  Lobby(asio::io_context& io, asio::thread_pool& workers, Store& store, Trust& trust,
        const DataUtil& tables, const Clock& clock, Log& log)
      : store(store),
        trust(trust),
        tables(tables),
        clock(clock),
        log(log),
        io_(io),
        workers_(workers) {}
  ~Lobby();  // commits the open group: its writes are kept, though their answers never went

  // Group commit: the writes of one turn of the loop are one commit, and every answer sent
  // meanwhile waits at `gate` until it is done (Database::GroupCommits); checkpoints run on a
  // thread of their own (Database::CheckpointInBackground).
  void GroupCommits(OutputGate& gate);

  // Runs `work` on a worker thread (password hashing: tens of milliseconds and 64 MiB that the
  // I/O thread must not wait for), then `then` back on the I/O thread, always: with the
  // connection while it is open, else with nullptr. `work` touches neither the store nor a
  // connection.
  void Offload(Connection& c, std::function<void()> work, std::function<void(Connection*)> then);

  int64_t NowSeconds() const { return clock.NowMs() / 1000; }
  int64_t Week() const { return rules::WeekId(NowSeconds()); }
  int64_t Day() const { return rules::DayId(NowSeconds()); }

  // The account a connection has entered as, or 0 (then the request is refused).
  static uint64_t Player(const Connection& c) { return c.accountId; }

  // One player's state as a request sees it; Save writes what the request changed.
  struct PlayerState {
    AvatarRecord avatar;
    std::vector<ItemRecord> items;
  };
  PlayerState Load(int64_t accountId);

  // The updates a change causes, sent before its answer.
  void SendAvatarUpdate(Connection& c, uint32_t type, int64_t value);
  void SendItems(Connection& c, const std::vector<ItemRecord>& changed);
  void SendAttributes(Connection& c, const std::vector<ItemRecord>& items);
  void SendWholePlayer(Connection& c, const PlayerState& p);  // avatar, items, attributes

  // Connections in the game, by account: a second enter of an account replaces the first.
  void Entered(Connection& c, uint64_t accountId);
  void Left(Connection& c);
  Connection* Online(uint64_t accountId) const;
  size_t OnlineCount() const { return online_.size(); }

  Store& store;
  Trust& trust;
  const DataUtil& tables;
  const Clock& clock;
  Log& log;

 private:
  void CommitGroup();

  asio::io_context& io_;
  asio::thread_pool& workers_;
  OutputGate* gate_ = nullptr;
  std::unordered_map<uint64_t, Connection*> online_;
};

}  // namespace orbit::server
