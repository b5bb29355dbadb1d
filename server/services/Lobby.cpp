/*
 * Keeps track of which connection each account is in the game on, and sends players their state
 * over it. It also groups a turn's writes into one commit, with answers held at the gate until
 * CommitGroup succeeds or fails. online_ and a connection's accountId mirror each other, so
 * Entered and Left change both.
 */
#include "server/services/Lobby.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit::server {

void Lobby::GroupCommits(OutputGate& gate) {
  gate_ = &gate;
  store.db().CheckpointInBackground();
  store.db().GroupCommits([this] {
    gate_->Hold();
    // After the handlers already queued: their writes join this commit.
    asio::post(io_, [this] { CommitGroup(); });
  });
}

// A failure is logged, not thrown: an exception leaving a destructor ends the program.
Lobby::~Lobby() {
  try {
    store.db().CommitGroup();
  } catch (const StoreError& e) {
    log.Print(std::string("the last group commit failed: ") + e.what());
  }
}

void Lobby::CommitGroup() {
  try {
    store.db().CommitGroup();
    gate_->Release();
  } catch (const StoreError& e) {
    log.Print(std::string("a group commit failed: ") + e.what());
    gate_->Fail("its answers waited on a commit that failed");
  }
}

// The worker gets a weak pointer and the loop by reference, not `this`. Whether the connection is
// still open is decided back on the loop, just before `then` runs.
void Lobby::Offload(Connection& c, std::function<void()> work,
                    std::function<void(Connection*)> then) {
  std::weak_ptr<Connection> weak = c.weak_from_this();
  asio::post(workers_, [&io = io_, weak, work = std::move(work), then = std::move(then)]() mutable {
    work();
    asio::post(io, [weak, then = std::move(then)] {
      auto connection = weak.lock();
      then(connection && connection->Open() ? connection.get() : nullptr);
    });
  });
}

// Throws StoreError when the avatar is missing, so callers handle that like a failed read.
Lobby::PlayerState Lobby::Load(int64_t accountId) {
  auto avatar = store.LoadAvatar(accountId);
  if (!avatar) throw StoreError("account " + std::to_string(accountId) + " has no avatar");
  return {std::move(*avatar), store.LoadItems(accountId)};
}

// Cut at 0, since a negative value cast to the unsigned field would become a huge number.
void Lobby::SendAvatarUpdate(Connection& c, uint32_t type, int64_t value) {
  c.Send(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO,
         L2CUpdateAvatarInfo{.uiType = static_cast<uint16_t>(type),
                             .uiValue = static_cast<uint32_t>(std::max<int64_t>(value, 0))});
}

void Lobby::SendItems(Connection& c, const std::vector<ItemRecord>& changed) {
  if (changed.empty()) return;
  c.Send(MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM,
         L2CNotifyUpdateItem{.sItemInfoVec = rules::ItemInfos(changed)});
}

void Lobby::SendAttributes(Connection& c, const std::vector<ItemRecord>& items) {
  c.Send(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO,
         L2CSendClientAttrInfo{.attr = rules::Attributes(tables, items)});
}

// The avatar first: the client sorts the shop by the level it holds when the inventory comes.
void Lobby::SendWholePlayer(Connection& c, const PlayerState& p) {
  c.Send(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO,
         L2CSendAvatarInfo{.AvatarInfo = rules::AvatarInfo(p.avatar, Week(), Day()),
                           .uiServerTime = static_cast<uint32_t>(NowSeconds()),
                           .uiTimeZone = 0});
  c.Send(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO,
         L2CSendItemInfo{.sItemInfoVec = rules::ItemInfos(p.items)});
  SendAttributes(c, p.items);
}

void Lobby::Entered(Connection& c, uint64_t accountId) {
  // A connection that changes accounts first gives up the old one, or online_ would list it under
  // both.
  if (c.accountId != 0 && c.accountId != accountId) Left(c);
  auto it = online_.find(accountId);
  if (it != online_.end() && it->second != &c) {
    Connection* old = it->second;
    online_.erase(it);
    // Cleared before closing, so a later Left on the old connection finds no account to remove.
    old->accountId = 0;
    old->CloseTelling(HostClose_Replaced,
                      "account " + std::to_string(accountId) + " entered on another connection");
  }
  c.accountId = accountId;
  online_[accountId] = &c;
}

void Lobby::Left(Connection& c) {
  auto it = online_.find(c.accountId);
  // Removes the entry only if it still points to this connection; it may belong to one that
  // replaced it.
  if (it != online_.end() && it->second == &c) online_.erase(it);
  c.accountId = 0;
}

Connection* Lobby::Online(uint64_t accountId) const {
  auto it = online_.find(accountId);
  return it != online_.end() ? it->second : nullptr;
}

}  // namespace orbit::server
