#pragma once

#include <filesystem>
#include <functional>

#include "Lobby.hpp"
#include "Printer.hpp"

namespace orbit::lobby {

// The terminal front end (GNU readline): line editing, history kept in historyFile between
// runs, completion of commands, screen ids and widget paths; inbound traffic is delivered and
// drawn while the user types; `eachTurn`, when given, runs every turn of the loop (the web
// view's tasks). Returns the exit status.
int RunInteractive(Lobby& lobby, Printer& printer, const std::filesystem::path& historyFile,
                   const std::function<void()>& eachTurn = {});

}  // namespace orbit::lobby
