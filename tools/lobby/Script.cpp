/*
 * Runs a script against the lobby line by line, with a failed command held back for one line. Its
 * error waits in pending until the next command line either checks it or ends the run.
 */
#include "Script.hpp"
#include "orbit/text/NumberText.hpp"

#include <optional>
#include <string>
#include <utility>

#include "CommandLine.hpp"

namespace orbit::lobby {

namespace {

bool ChecksError(std::string_view line) {
  CommandLine words(line);
  return words.Next() == "expect" && words.Next() == "error";
}

}  // namespace

int RunScript(Lobby& lobby, std::istream& in, std::string_view name, Printer& printer) {
  std::string line;
  int number = 0;
  // A command that failed (its line and error), waiting to see whether the next line expects it.
  std::optional<std::pair<int, std::string>> pending;
  auto stop = [&](int at, std::string_view message) {
    printer.Error(std::string(name) + ":" + FormatNumber(at) + ": " + std::string(message));
    return 1;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CommandLine words(line);
    // Comments and blank lines are skipped before pending is looked at, so they may stand between
    // a failed command and its "expect error". A '#' after other words is no comment here: the
    // whole line goes to Execute.
    if (words.AtEnd() || line.find_first_not_of(" \t") == line.find('#')) continue;
    if (pending && !ChecksError(line)) return stop(pending->first, pending->second);
    pending.reset();
    printer.Echo(line);
    Outcome outcome = lobby.Execute(line);
    View view;
    if (outcome.draw) view = lobby.TakeView();
    bool fatal = !outcome.ok && (outcome.expectation || ChecksError(line));
    Outcome shown = outcome;
    if (fatal) shown.ok = true;  // reported below, with the script line
    printer.Result(number, line, shown, outcome.draw ? &view : nullptr);
    if (fatal) return stop(number, outcome.error);
    if (!outcome.ok) pending.emplace(number, outcome.error);
    if (outcome.quit) return 0;
  }
  // A failure on the last line has no next line to expect it.
  if (pending) return stop(pending->first, pending->second);
  return 0;
}

}  // namespace orbit::lobby
