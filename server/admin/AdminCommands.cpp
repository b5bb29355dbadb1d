/*
 * Turns one operator line into one answer. The line is cut into words, and a command is chosen by
 * its first word together with the number of words, so a known command with the wrong count falls
 * through to the usage text. Account names are resolved through the store, and the work itself is
 * done by the services in the context. A StoreError from any branch becomes an error answer
 * instead of reaching the caller.
 */
#include "server/admin/AdminCommands.hpp"

#include <vector>

#include "orbit/protocol/HostMessages.hpp"
#include "orbit/text/Split.hpp"
#include "orbit/util/TextFormat.hpp"
#include "server/admin/Grant.hpp"
#include "server/net/ServerBudget.hpp"
#include "server/services/GameService.hpp"
#include "server/services/LoginService.hpp"
#include "server/services/PlayersInGame.hpp"
#include "server/services/RelationService.hpp"

namespace orbit::server {

namespace {

constexpr const char* kUsage =
    "error: commands are help, status, players, grant PLAYER CHANGE..., match PLAYER..., kick "
    "PLAYER";

}  // namespace

std::string RunAdminCommand(AdminContext& context, const std::string& line) {
  std::vector<std::string> words;
  for (std::string_view w : SplitView(line, ' ')) {
    // Repeated spaces leave empty pieces, which are dropped so that they don't upset the word
    // counts tested below. There is no quoting, so a name containing a space can't be given.
    if (!w.empty()) words.emplace_back(w);
  }
  if (words.empty()) return kUsage;
  // Gives 0 for an unknown name, which no account uses because ids start at 1.
  auto accountOf = [&](const std::string& name) -> int64_t {
    auto account = context.store.FindAccount(name);
    return account ? account->id : 0;
  };
  try {
    const std::string& command = words[0];
    if (command == "status" && words.size() == 1) {
      const SharedBudget& buffers = context.budget.buffers();
      LoginService::HashCounts hashing = context.login.Hashing();
      return "ok players " + std::to_string(context.players.Count()) + ", open rooms " +
             std::to_string(context.game.OpenRooms()) + ", game port " +
             std::to_string(context.gamePort) + ", im port " + std::to_string(context.imPort) +
             ", connections " + std::to_string(context.budget.OpenConnections()) + ", refused " +
             std::to_string(context.budget.Refused()) + ", buffers " +
             std::to_string(buffers.held) + " bytes, shared " + std::to_string(buffers.drawn) +
             " of " + std::to_string(buffers.limit) + " bytes, shared peak " +
             std::to_string(buffers.peakDrawn) + ", hash queued " + std::to_string(hashing.queued) +
             ", hash running " + std::to_string(hashing.running) + ", hash dropped " +
             std::to_string(hashing.dropped);
    }
    if (command == "help" && words.size() == 1) {
      return "ok status | players | grant PLAYER CHANGE... (" + std::string(GrantGrammar()) +
             ") | match PLAYER... | kick PLAYER";
    }
    if (command == "players" && words.size() == 1) {
      // Accounts are numbered from 1 and never removed.
      std::string list;
      // The walk ends at the first id without an account, so id finishes one past the last: with
      // three accounts it stops at 4 and the answer says 3. An account without an avatar is listed
      // with an empty player name in quotes.
      int64_t id = 1;
      for (; auto account = context.store.FindAccount(id); ++id) {
        auto avatar = context.store.LoadAvatar(id);
        list +=
            "; " + std::to_string(id) + " " + account->name + " \"" +
            (avatar ? avatar->playerName : std::string()) + "\" " +
            (context.players.Online(static_cast<uint64_t>(id)) != nullptr ? "online" : "offline");
      }
      return "ok " + std::to_string(id - 1) + " players" + list;
    }
    if (command == "grant" && words.size() >= 2) {
      PlayerGrant grant;
      std::string error;
      // The test for two words keeps subspan(2) within range; "grant bob" passes an empty list of
      // changes to ParseGrant. The account name is not looked up here but handed to the grant
      // callback as typed.
      if (!ParseGrant(std::span(words).subspan(2), grant, error)) return "error: " + error;
      GrantOutcome outcome = context.grant(words[1], grant);
      return (outcome.applied ? "ok " : "error: ") + outcome.text;
    }
    if (command == "match" && words.size() >= 2) {
      std::vector<uint64_t> players;
      // Every name is resolved before StartMatch is called, so one unknown name means no match is
      // attempted.
      for (size_t i = 1; i < words.size(); ++i) {
        int64_t id = accountOf(words[i]);
        if (id == 0) return "error: no account named " + words[i];
        players.push_back(static_cast<uint64_t>(id));
      }
      std::string error;
      uint64_t room = context.game.StartMatch(players, error);
      // Room 0 means that no match was started, and error then holds the reason.
      if (room == 0) return "error: " + error;
      return "ok room " + std::to_string(room) + " opened for " + std::to_string(players.size()) +
             " players";
    }
    if (command == "kick" && words.size() == 2) {
      int64_t id = accountOf(words[1]);
      if (id == 0) return "error: no account named " + words[1];
      int closed = 0;
      // A player may have a game connection, a relation connection, both or neither. Each one
      // found is closed, and a single one is enough for the kick to succeed.
      for (Connection* c : {context.players.Online(static_cast<uint64_t>(id)),
                            context.relations.Online(static_cast<uint64_t>(id))}) {
        if (c == nullptr) continue;
        c->CloseTelling(HostClose_Kicked, "kicked by an operator");
        ++closed;
      }
      if (closed == 0) return "error: " + words[1] + " is not connected";
      return "ok " + words[1] + " kicked";
    }
  } catch (const StoreError& e) {
    return std::string("error: store: ") + e.what();
  }
  // Reached by unknown commands and by wrong word counts, such as "kick" alone or "status now".
  return kUsage;
}

}  // namespace orbit::server
