#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/admin/OrbitServer.hpp"

namespace orbit::server {

class GameService;
class LoginService;
class PlayersInGame;
class RelationService;
class ServerBudget;
class Store;

// What the operator's commands reach, on the server's I/O thread.
struct AdminContext {
  Store& store;
  const PlayersInGame& players;
  GameService& game;
  RelationService& relations;
  const ServerBudget& budget;
  const LoginService& login;
  uint16_t gamePort = 0;
  uint16_t imPort = 0;
  std::function<GrantOutcome(const std::string& accountName, const PlayerGrant& grant)> grant;
};

// One command line of `orbit-server admin`, answered with one line: "ok ..." or "error: ...".
//   help
//   status                               (players, rooms, ports, connections, budgets and
//                                        the password hashing)
//   players                              (each account: id, account name, player name, online)
//   grant PLAYER CHANGE...               (the operator grammar, server/admin/Grant.hpp)
//   match PLAYER...                      (a simulated match for players in the game)
//   kick PLAYER
// PLAYER is an account name.
std::string RunAdminCommand(AdminContext& context, const std::string& line);

}  // namespace orbit::server
