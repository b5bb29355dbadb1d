#pragma once

#include "Lobby.hpp"
#include "Printer.hpp"
#include "WebView.hpp"

namespace orbit::lobby::web {

// The session's thread while the web view serves and standard input is not a terminal: shell
// lines read from `inputFd` as they come (a pipe, a test), the web view's tasks, what arrives
// from the server and host frames on the wall clock, until the input ends or a line quits.
// A failed line is printed and the loop goes on, as at the prompt. Returns the exit status.
int RunWebLoop(Lobby& lobby, WebView& web, Printer& printer, int inputFd);

}  // namespace orbit::lobby::web
