#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Link.hpp"
#include "Lobby.hpp"

namespace orbit::lobby {

inline constexpr const char* kUsage =
    "usage: orbit-lobby [--offline | --server HOST:PORT,PORT] [--lang LANGUAGE]\n"
    "                   [--data-dir DIR] [--db FILE] [--script FILE|-] [--json]\n"
    "                   [--record FILE | --replay FILE] [--web [HOST:PORT]]\n"
    "\n"
    "  --offline        no server: messages come only from `inject`\n"
    "  --server         a running orbit-server: game channel port, then relation channel port\n"
    "  --lang           ChineseSimplified, ChineseTraditional or English (the one last\n"
    "                   chosen on the language screen, else English)\n"
    "  --data-dir       where the guest, the preferences and the history live\n"
    "                   ($XDG_DATA_HOME/orbit or ~/.local/share/orbit)\n"
    "  --db             the embedded server's database (DATA-DIR/orbit-server.db)\n"
    "  --script         run shell lines from a file (- for standard input) instead of a prompt\n"
    "  --json           one JSON object a line, for tools\n"
    "  --record         write the run's inputs and inbound messages to a file\n"
    "  --replay         run a recording again with no server and check where it ends\n"
    "  --web            also serve the screens to a browser (127.0.0.1 and a free port; another\n"
    "                   address needs the token in the printed address; docs/lobby.md)\n"
    "Exit status: 0 done, 1 a failed expectation, command or login, 2 a usage error.\n";

struct Options {
  bool help = false;
  bool offline = false;
  bool json = false;
  std::string server;    // HOST:PORT,PORT
  std::string language;  // empty: not given (StartLanguage)
  std::string dataDir;
  std::string db;
  std::string script;
  std::string record;
  std::string replay;
  bool web = false;
  std::string webAddress;  // HOST:PORT; empty for 127.0.0.1 and a free port
};

// False with a one-line reason for an unknown option, a missing value or options that clash.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The language of this run: --lang when given, else the one the language screen saved in
// dataDir in an earlier run, else English.
std::string StartLanguage(const Options& options, const std::filesystem::path& dataDir);

// The link the options ask for; with a server, the remembered guest is read or made in
// dataDir and put into lobbyOptions. False with a one-line reason.
bool MakeLink(const Options& options, const std::filesystem::path& dataDir,
              LobbyOptions& lobbyOptions, std::unique_ptr<Link>& link, std::string& error);

}  // namespace orbit::lobby
