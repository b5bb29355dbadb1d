// orbit-server: the reference login server (and, later, the game and relation servers) on two
// loopback ports. See docs/server.md.

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "orbit/platform/headless/SystemClock.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/admin/ServerCommandLine.hpp"
#include "server/admin/StreamLog.hpp"

namespace {

int WaitForSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  int signal = 0;
  sigwait(&set, &signal);
  return signal;
}

// orbit-server admin [--db PATH | --socket PATH] COMMAND...: one command to the running
// server over its local socket; prints the answer line; 0 when it begins with "ok". With no
// command, an interactive session of them.
int Admin(const std::vector<std::string>& args) {
  using namespace orbit::server;
  std::string socket;
  size_t i = 1;
  for (; i + 1 < args.size() && (args[i] == "--db" || args[i] == "--socket"); i += 2) {
    socket = args[i] == "--db" ? AdminSocketPath(args[i + 1]) : args[i + 1];
  }
  if (socket.empty()) socket = AdminSocketPath(DefaultDatabasePath());
  std::string line;
  for (; i < args.size(); ++i) line += (line.empty() ? "" : " ") + args[i];
  if (line.empty()) {
    // An interactive session: a command a line, each answered, until the input ends or "quit".
    std::printf("orbit-server admin: help lists the commands, quit leaves\n");
    char buffer[4096];
    for (;;) {
      std::printf("admin> ");
      std::fflush(stdout);
      if (std::fgets(buffer, sizeof buffer, stdin) == nullptr) break;
      std::string command(buffer);
      while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) {
        command.pop_back();
      }
      if (command == "quit" || command == "exit") break;
      if (command.find_first_not_of(' ') == std::string::npos) continue;
      std::printf("%s\n", AdminRequest(socket, command).c_str());
    }
    std::printf("\n");
    return 0;
  }
  std::string answer = AdminRequest(socket, line);
  std::printf("%s\n", answer.c_str());
  return answer.rfind("ok", 0) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orbit::server;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "admin") return Admin(args);
  std::string error;
  auto line = ParseServerCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "orbit-server: %s\n%s", error.c_str(), ServerUsage().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(ServerUsage().c_str(), stdout);
    return 0;
  }
  // Block the stop signals before any thread starts, so they reach sigwait only.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

  orbit::SystemClock clock;
  StreamLog log(stderr);
  try {
    if (line->grantAccount) {
      // An operator's change: the server runs only for it, on ephemeral loopback ports.
      line->options.host = "127.0.0.1";
      line->options.gamePort = line->options.imPort = 0;
      OrbitServer server(line->options, clock, log);
      server.Start();
      GrantOutcome outcome = server.GrantTo(*line->grantAccount, line->grant);
      server.Stop();
      if (!outcome.applied) {
        std::fprintf(stderr, "orbit-server: %s\n", outcome.text.c_str());
        return 1;
      }
      std::printf("%s\n", outcome.text.c_str());
      return 0;
    }
    OrbitServer server(line->options, clock, log);
    server.Start();
    std::printf("orbit-server listening game %s:%u\n", server.Address().c_str(),
                static_cast<unsigned>(server.GamePort()));
    std::printf("orbit-server listening im %s:%u\n", server.Address().c_str(),
                static_cast<unsigned>(server.ImPort()));
    std::fflush(stdout);
    int signal = WaitForSignal();
    log.Print(std::string("signal ") + std::to_string(signal) + ", stopping");
    server.Stop();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orbit-server: %s\n", e.what());
    return 1;
  }
}
