#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/admin/OrbitServer.hpp"

namespace orbit::server {

// orbit-server's command line:
//   orbit-server [--listen HOST:GAMEPORT,IMPORT] [--db PATH] [--idle-timeout SECONDS]
//                [--login-timeout S] [--frame-timeout S] [--max-send-queue BYTES]
//                [--max-shared BYTES] [--max-connections N] [--max-per-address N]
//   orbit-server [--db PATH] --grant ACCOUNT CHANGE...   (server/admin/Grant.hpp's grammar)
struct ServerCommandLine {
  ServerOptions options;
  std::optional<std::string> grantAccount;
  PlayerGrant grant;
  bool help = false;
};

// Gives the parsed line, or the one-line error in `error`.
std::optional<ServerCommandLine> ParseServerCommandLine(const std::vector<std::string>& args,
                                                        std::string& error);
std::string ServerUsage();

}  // namespace orbit::server
