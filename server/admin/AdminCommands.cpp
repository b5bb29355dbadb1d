#include "server/admin/AdminCommands.hpp"

#include <vector>

#include "orbit/protocol/HostMessages.hpp"
#include "orbit/text/Split.hpp"
#include "orbit/util/TextFormat.hpp"
#include "server/net/ServerBudget.hpp"
#include "server/services/GameService.hpp"
#include "server/services/Lobby.hpp"
#include "server/services/LoginService.hpp"
#include "server/services/RelationService.hpp"

namespace orbit::server {

namespace {

constexpr const char* kUsage =
    "error: commands are status, grant PLAYER diamonds|gold|item N, match PLAYER..., kick PLAYER";

}  // namespace

std::string RunAdminCommand(AdminContext& context, const std::string& line) {
  std::vector<std::string> words;
  for (std::string_view w : SplitView(line, ' ')) {
    if (!w.empty()) words.emplace_back(w);
  }
  if (words.empty()) return kUsage;
  Lobby& lobby = context.lobby;
  auto accountOf = [&](const std::string& name) -> int64_t {
    auto account = lobby.store.FindAccount(name);
    return account ? account->id : 0;
  };
  try {
    const std::string& command = words[0];
    if (command == "status" && words.size() == 1) {
      const SharedBudget& buffers = context.budget.buffers();
      return "ok players " + std::to_string(lobby.OnlineCount()) + ", open rooms " +
             std::to_string(context.game.OpenRooms()) + ", game port " +
             std::to_string(context.gamePort) + ", im port " + std::to_string(context.imPort) +
             ", connections " + std::to_string(context.budget.OpenConnections()) + ", refused " +
             std::to_string(context.budget.Refused()) + ", buffers " +
             std::to_string(buffers.held) + " bytes, shared " + std::to_string(buffers.drawn) +
             " of " + std::to_string(buffers.limit) + " bytes, shared peak " +
             std::to_string(buffers.peakDrawn) +
             (context.login != nullptr
                  ? ", hashing " + std::to_string(context.login->Hashing()) + ", hashing dropped " +
                        std::to_string(context.login->DroppedHashing())
                  : std::string());
    }
    if (command == "grant" && words.size() == 4) {
      uint64_t n = 0;
      if (!ParseU64(words[3], n) || n > 1'000'000'000) return "error: N must be 0 to 1000000000";
      int64_t id = accountOf(words[1]);
      if (id == 0) return "error: no account named " + words[1];
      auto avatar = lobby.store.LoadAvatar(id);
      if (!avatar) return "error: account " + words[1] + " has no player";
      PlayerGrant grant;
      auto amount = static_cast<int64_t>(n);
      if (words[2] == "diamonds") {
        grant.diamond = avatar->diamond + amount;
      } else if (words[2] == "gold") {
        grant.gold = avatar->gold + amount;
      } else if (words[2] == "item") {
        grant.itemId = amount;
      } else {
        return "error: grant takes diamonds, gold or item, not " + words[2];
      }
      if (!context.grant(words[1], grant)) return "error: no account named " + words[1];
      return "ok " + words[1] + " granted " + words[2] + " " + words[3];
    }
    if (command == "match" && words.size() >= 2) {
      std::vector<uint64_t> players;
      for (size_t i = 1; i < words.size(); ++i) {
        int64_t id = accountOf(words[i]);
        if (id == 0) return "error: no account named " + words[i];
        players.push_back(static_cast<uint64_t>(id));
      }
      std::string error;
      uint64_t room = context.game.StartMatch(players, error);
      if (room == 0) return "error: " + error;
      return "ok room " + std::to_string(room) + " opened for " + std::to_string(players.size()) +
             " players";
    }
    if (command == "kick" && words.size() == 2) {
      int64_t id = accountOf(words[1]);
      if (id == 0) return "error: no account named " + words[1];
      int closed = 0;
      for (Connection* c : {lobby.Online(static_cast<uint64_t>(id)),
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
  return kUsage;
}

}  // namespace orbit::server
