/*
 * Builds a whole server in one Running object, drives it from a single I/O thread and applies
 * operator grants to accounts. Start makes the stores, services, listeners and admin socket,
 * queues the first accepts and only then launches the thread. From that point work from other
 * threads reaches the store by being posted to the I/O context, which is what Run does and GrantTo
 * relies on. The admin socket's handler is already on that thread, so it calls GrantNow directly.
 * Stop posts the shutdown, joins the threads and destroys Running, after which Start can build a
 * new one.
 */
#include "server/admin/OrbitServer.hpp"

#include <asio.hpp>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/platform/services/Log.hpp"
#include "server/admin/AdminCommands.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/net/Listener.hpp"
#include "server/net/ServerBudget.hpp"
#include "server/services/GameService.hpp"
#include "server/services/IoLoop.hpp"
#include "server/services/LobbyService.hpp"
#include "server/services/LoginService.hpp"
#include "server/services/RelationService.hpp"
#include "server/services/ServiceRegistry.hpp"
#include "server/services/Trust.hpp"
#include "server/store/Store.hpp"

namespace orbit::server {

namespace {

// Declared ahead of its body because the admin handler made in Start calls it.
GrantOutcome GrantNow(const ServiceContext& context, const PlayersInGame& players,
                      const PlayerUpdates& updates, Log& log, const std::string& accountName,
                      const PlayerGrant& grant);

}  // namespace

// Everything that exists while the server runs, in the order it is made.
struct OrbitServer::Running {
  // Later members receive references to earlier ones. C++ initialises members in declaration
  // order, whatever the order written here, so moving a member below can hand a constructor an
  // object that does not exist yet; destruction runs in reverse.
  Running(const ServerOptions& o, const Clock& clock, Log& log)
      : budget(o.limits, log),
        store(o.dbPath),
        trust(store.SecretOrCreate(Trust::SecretSize(), Trust::FreshSecret()),
              store.GuestKeyOrCreate(Trust::SecretSize(), Trust::FreshSecret())),
        tables(log),
        refusals(log, o.limits.refusalLogInterval),
        context(store, trust, tables, clock, log, refusals),
        updates(context),
        loop(io, workers, store, log),
        registry(log),
        login(context, players, updates, loop, registry, o.logins),
        lobbyService(context, updates, registry),
        relations(context, registry),
        gameService(context, players, updates, registry),
        game(io, Channel::Game, o.host, o.gamePort, o.game, budget, registry, log),
        im(io, Channel::IM, o.host, o.imPort, o.im, budget, registry, log) {
    loop.GroupCommits(budget.output());
  }

  // Before the I/O context: an operation it still holds as it goes may hold a connection, which
  // gives its buffers back to the budget.
  ServerBudget budget;
  asio::io_context io;
  asio::thread_pool workers{2};  // password hashing; they post their results to io
  Store store;
  Trust trust;
  DataUtil tables;
  RefusalLog refusals;  // the services' (refused connections are the budget's)
  ServiceContext context;
  PlayersInGame players;
  PlayerUpdates updates;
  IoLoop loop;  // its destructor commits the open group, after the services are gone
  ServiceRegistry registry;
  LoginService login;
  LobbyService lobbyService;
  RelationService relations;
  GameService gameService;
  Listener game;
  Listener im;
  // Declared before admin, whose handler dereferences it, so the socket is destroyed first.
  std::unique_ptr<AdminContext> adminContext;
  std::unique_ptr<AdminSocket> admin;
};

OrbitServer::OrbitServer(ServerOptions options, const Clock& clock, Log& log)
    : options_(std::move(options)), clock_(clock), log_(log) {}

OrbitServer::~OrbitServer() {
  Stop();
}

void OrbitServer::Start() {
  // A second Start on a running server does nothing.
  if (running_) return;
  if (options_.dbPath.empty()) options_.dbPath = DefaultDatabasePath();
  // If this constructor throws, running_ stays null, so Stop has nothing to do and Start may be
  // tried again.
  running_ = std::make_unique<Running>(options_, clock_, log_);
  // The options may hold port 0, so the ports are taken from the listeners, and the game service
  // and admin context get these values instead of the requested ones.
  gamePort_ = running_->game.Port();
  imPort_ = running_->im.Port();
  address_ = running_->game.Address();
  running_->gameService.SetAddress(address_, gamePort_);
  if (options_.adminSocket.empty()) options_.adminSocket = AdminSocketPath(options_.dbPath);
  {
    // The handlers below refer to the heap object behind running_, not to this local name, and
    // that object owns them, so the reference stays good as long as they exist.
    Running& r = *running_;
    r.adminContext.reset(new AdminContext{
        r.store, r.players, r.gameService, r.relations, r.budget, r.login, gamePort_, imPort_,
        [&r, this](const std::string& name, const PlayerGrant& grant) {
          return GrantNow(r.context, r.players, r.updates, log_, name, grant);
        }});
    try {
      r.admin = std::make_unique<AdminSocket>(
          r.io, options_.adminSocket,
          [&r](const std::string& line) { return RunAdminCommand(*r.adminContext, line); }, log_,
          options_.limits.acceptPause);
    } catch (...) {
      running_.reset();  // nothing runs yet: the listeners close and Stop has nothing to stop
      throw;
    }
    // This and the two Starts below run on the caller's thread, which is possible because nothing
    // runs the I/O context until the thread is launched.
    r.admin->Start();
  }
  running_->game.Start();
  running_->im.Start();
  log_.Print("store " + options_.dbPath + " at schema version " +
             std::to_string(Store::kSchemaVersion));
  thread_ = std::thread([r = running_.get()] {
    // Without the guard, run() would return as soon as no operation was pending, and later posts
    // would never be executed. With it, the loop lasts until Stop calls io.stop().
    auto work = asio::make_work_guard(r->io);
    r->io.run();
  });
}

void OrbitServer::Stop() {
  if (!running_) return;
  // The listeners and the admin socket are used by handlers on the I/O thread, so they are stopped
  // there. io.stop() comes last, since it makes run() return. Stop must not be called from that
  // thread, because it would be joining itself.
  asio::post(running_->io, [r = running_.get()] {
    r->game.Stop();
    r->im.Stop();
    r->admin->Stop();
    r->io.stop();
  });
  thread_.join();
  running_->workers.join();  // a hash still running finishes; its answer is not sent
  // Both the I/O thread and the workers have ended by now, so nothing can still be using what is
  // destroyed here.
  running_.reset();
  log_.Print("stopped");
}

// Needs a started server and a caller on another thread: on the I/O thread, result.get() would
// wait for a task that cannot begin until the caller returns. The wait is also what makes
// capturing locals by reference valid. An exception thrown by work is carried through the promise
// and rethrown to the caller.
void OrbitServer::Run(const std::function<void(Store&)>& work) {
  std::promise<void> done;
  auto result = done.get_future();
  asio::post(running_->io, [&] {
    try {
      work(running_->store);
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  result.get();
}

namespace {
// An operator's change, on the I/O thread: every value checked before anything is written, so
// a refused grant changes nothing.
GrantOutcome GrantNow(const ServiceContext& context, const PlayersInGame& players,
                      const PlayerUpdates& updates, Log& log, const std::string& accountName,
                      const PlayerGrant& grant) {
  auto account = context.store().FindAccount(accountName);
  if (!account) return {false, "no account named " + accountName};
  Transaction tx = context.store().Begin();
  // The changes below are made to this local state first; a refused grant simply drops it.
  PlayerState p = PlayerState::Load(context.store(), account->id);
  constexpr int64_t kMost = 4294967295;
  std::string changed;
  std::string refused;
  // One value: set, then added to; refused out of [low, high], never clamped.
  auto change = [&](std::string_view name, int64_t& value, const std::optional<int64_t>& set,
                    const std::optional<int64_t>& add, int64_t low, int64_t high) {
    if (!set && !add) return;
    // With 200 gold, gold=100 and gold+=50 give 100 + 50 = 150, reported as "gold 200 -> 150";
    // gold+=50 alone gives 250.
    int64_t next = set.value_or(value) + add.value_or(0);
    if (next < low || next > high) {
      // Only the first refusal is kept, so the reason stays one line.
      if (refused.empty()) {
        refused = std::string(name) + " " + FormatNumber(next) + " is out of range (" +
                  FormatNumber(low) + " to " + FormatNumber(high) + ")";
      }
      return;
    }
    changed += (changed.empty() ? "" : ", ") + std::string(name) + " " + FormatNumber(value) +
               " -> " + FormatNumber(next);
    value = next;
  };
  // Climbs while the table has an entry for the next level: if 2 to 30 have one and 31 does not,
  // maxLevel ends at 30. A gap in the table would end the climb early.
  int64_t maxLevel = 1;
  while (context.tables().GetMaxExpByLv(static_cast<TableKey>(maxLevel + 1))) ++maxLevel;
  // Changed in a copy, because the new count has to go through rules::SetCups together with the
  // current week.
  int64_t cups = p.avatar.cups;
  change("level", p.avatar.level, grant.level, std::nullopt, 1, maxLevel);
  change("exp", p.avatar.exp, grant.exp, grant.addExp, 0, kMost);
  change("gold", p.avatar.gold, grant.gold, grant.addGold, 0, kMost);
  change("diamonds", p.avatar.diamond, grant.diamond, grant.addDiamond, 0, kMost);
  change("cups", cups, grant.cups, grant.addCups, 0, kMost);
  if (grant.itemId && refused.empty()) {
    if (context.tables().GetEquipData(static_cast<TableKey>(*grant.itemId)) == nullptr) {
      refused = "no table has item " + FormatNumber(*grant.itemId);
    } else if (rules::FindItem(p.items, *grant.itemId) != nullptr) {
      refused = accountName + " has item " + FormatNumber(*grant.itemId) + " already";
    }
  }
  if (!refused.empty()) return {false, refused};  // the transaction ends unwritten
  bool cupsChanged = grant.cups || grant.addCups;
  if (cupsChanged) rules::SetCups(p.avatar, cups, context.Week());
  std::vector<ItemRecord> added;
  // The item joins p.items before GrantUnlocked is called, so that call works with the new
  // inventory as well as the new level and cups.
  if (grant.itemId) {
    ItemRecord item{*grant.itemId, 1, rules::FreeBagGrid(p.items), 0};
    context.store().SaveItem(account->id, item);
    p.items.push_back(item);
    added.push_back(item);
    changed += (changed.empty() ? "" : ", ") + std::string("item ") + FormatNumber(*grant.itemId) +
               " given";
  }
  auto unlocked = rules::GrantUnlocked(context.store(), context.tables(), p.avatar, p.items);
  for (const ItemRecord& item : unlocked) {
    changed += ", item " + FormatNumber(item.itemId) + " unlocked";
  }
  added.insert(added.end(), unlocked.begin(), unlocked.end());
  context.store().SaveAvatar(p.avatar);
  tx.Commit();
  log.Print("account " + std::to_string(account->id) + " changed by an operator");
  // Updates go out only after the commit, so a client is not told of values that failed to be
  // stored. An account that is not in the game has no connection here and gets none.
  if (Connection* c = players.Online(static_cast<uint64_t>(account->id))) {
    using namespace orbit::common;
    // What is sent depends on what the grant named, not on whether the value moved: level=5 on a
    // level 5 player still sends the level.
    if (grant.level) updates.SendAvatarUpdate(*c, UpdateAvatarType_Level, p.avatar.level);
    if (grant.exp || grant.addExp) updates.SendAvatarUpdate(*c, UpdateAvatarType_Exp, p.avatar.exp);
    if (grant.gold || grant.addGold) {
      updates.SendAvatarUpdate(*c, UpdateAvatarType_GoldCoin, p.avatar.gold);
    }
    if (grant.diamond || grant.addDiamond) {
      updates.SendAvatarUpdate(*c, UpdateAvatarType_Diamond, p.avatar.diamond);
    }
    if (cupsChanged) {
      updates.SendAvatarUpdate(*c, UpdateAvatarType_CupNum, p.avatar.cups);
      updates.SendAvatarUpdate(*c, UpdateAvatarType_CupWeekNum,
                               rules::WeekChange(p.avatar, context.Week()));
    }
    updates.SendItems(*c, added);
  }
  return {true, accountName + ": " + (changed.empty() ? "nothing changed" : changed)};
}
}  // namespace

// False covers each kind of refusal, such as a value out of range, and not just an unknown
// account; GrantTo gives the reason.
bool OrbitServer::Grant(const std::string& accountName, const PlayerGrant& grant) {
  return GrantTo(accountName, grant).applied;
}

GrantOutcome OrbitServer::GrantTo(const std::string& accountName, const PlayerGrant& grant) {
  GrantOutcome outcome;
  Run([&](Store&) {
    outcome =
        GrantNow(running_->context, running_->players, running_->updates, log_, accountName, grant);
  });
  return outcome;
}

std::string AdminSocketPath(const std::string& dbPath) {
  // The socket gets a folder of its own because AdminSocket sets the parent folder to mode 0700,
  // which would otherwise hit the store's folder. /data/a.db gives /data/orbit-admin/socket.
  return (std::filesystem::path(dbPath).parent_path() / "orbit-admin" / "socket").string();
}

std::string DefaultDatabasePath() {
  namespace fs = std::filesystem;
  // An empty XDG_DATA_HOME counts as unset. With no HOME either, the path is relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return (fs::path(xdg) / "orbit" / "orbit-server.db").string();
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home != nullptr ? home : ".") / ".local" / "share" / "orbit" / "orbit-server.db")
      .string();
}

}  // namespace orbit::server
