#pragma once

#include <filesystem>

#include "Lobby.hpp"
#include "Printer.hpp"

namespace orbit::lobby {

// The terminal front end (GNU readline): line editing, history kept in historyFile between
// runs, completion of commands, screen ids and widget paths; inbound traffic is delivered and
// drawn while the user types. Returns the exit status.
int RunInteractive(Lobby& lobby, Printer& printer, const std::filesystem::path& historyFile);

}  // namespace orbit::lobby
