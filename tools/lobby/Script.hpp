#pragma once

#include <istream>
#include <string_view>

#include "Lobby.hpp"
#include "Printer.hpp"

namespace orbit::lobby {

// Runs shell lines from a script, one a line ('#' starts a comment). The first failed
// expectation, or a failed command that the next line does not check with `expect error`,
// stops the run with "NAME:LINE: what was expected and what was there" and exit status 1.
// 0 when every line passed or the script quit.
int RunScript(Lobby& lobby, std::istream& in, std::string_view name, Printer& printer);

}  // namespace orbit::lobby
