#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Lobby.hpp"
#include "ServerLinks.hpp"
#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/text/Split.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/admin/OrbitServer.hpp"
#include "server/admin/ServerCommandLine.hpp"

namespace orbit::lobby {
namespace {

// What a front end answered: applied or refused, and the line, the account's name as "P".
struct Answer {
  bool applied = false;
  std::string text;
  friend bool operator==(const Answer&, const Answer&) = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << (a.applied ? "applied: " : "refused: ") << a.text;
}

std::string Anonymous(std::string text, const std::string& account) {
  for (size_t at; (at = text.find(account)) != std::string::npos;)
    text.replace(at, account.size(), "P");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::filesystem::path FreshDir(std::string_view name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("orbit-grant-" + std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

LobbyOptions Guest(const std::string& name) {
  LobbyOptions options;
  options.guest = {name, std::string(64, 'g')};
  options.wallClock = true;
  return options;
}

// One grant grammar, read alike by the shell's `grant`, `orbit-server --grant` and
// `orbit-server admin grant`: each case, through each front end, to a player starting from the
// same values, gives the same answer.
TEST(GrantFrontEnds, EveryCaseGivesTheSameAnswerThroughTheShellTheCommandLineAndAdmin) {
  struct Case {
    const char* words;
    bool applied;
    const char* says;  // the start of the answer, the account's name as "P"
  };
  const Case cases[] = {
      {"level=20", true, "P: level 1 -> 20"},
      {"diamonds+=500 gold=1000", true, "P: gold 500 -> 1000, diamonds 200 -> 700"},
      {"diamonds=50 diamonds+=25", true, "P: diamonds 700 -> 75"},
      {"exp=40 exp+=2 cups+=30", true, "P: exp 0 -> 42, cups 0 -> 30"},
      {"item=30000030", true, "P: item 30000030 given"},
      {"item=30000030", false, "P has item 30000030 already"},
      {"level=0", false, "level 0 is out of range (1 to "},
      {"diamonds+=4294967295", false, "diamonds 4294967370 is out of range (0 to 4294967295)"},
      {"gold=4294967296", false, "'gold=4294967296': the value is a whole number from 0 to"},
      {"item=999", false, "no table has item 999"},
      {"mood=5", false, "'mood=5' is not a change"},
      {"level+=1", false, "'level+=1': level is set (level=N), not added to"},
      {"level=high", false, "'level=high': the value is a whole number"},
      {"cups=12 level=99999", false, "level 99999 is out of range"},  // refuses the whole grant
  };
  // The shell: its guest on the server embedded in it.
  std::filesystem::path shellDir = FreshDir("shell");
  Lobby shell(Guest("ann"), StartEmbeddedServer(shellDir / "orbit.db", shellDir / "server.log"));
  std::string error;
  ASSERT_TRUE(shell.Start(error)) << error;
  // The command line and the admin socket: two players of one server of this process.
  std::filesystem::path serverDir = FreshDir("server");
  SystemClock clock;
  NullLog log;
  server::ServerOptions serverOptions;
  serverOptions.host = "127.0.0.1";
  serverOptions.dbPath = (serverDir / "orbit.db").string();
  server::OrbitServer server(serverOptions, clock, log);
  server.Start();
  for (const char* name : {"bo", "cy"}) {
    Lobby player(Guest(name), ConnectToServer("127.0.0.1", server.GamePort(), server.ImPort()));
    ASSERT_TRUE(player.Start(error)) << error;
  }

  for (const Case& c : cases) {
    std::string words = c.words;
    Outcome line = shell.Execute("grant " + words);
    Answer viaShell{line.ok, Anonymous(line.ok ? line.text : line.error, "ann")};

    std::vector<std::string> args{"--grant", "bo"};
    for (std::string_view w : SplitView(words, ' ')) args.emplace_back(w);
    Answer viaCommandLine;
    if (auto parsed = server::ParseServerCommandLine(args, error)) {
      server::GrantOutcome outcome = server.GrantTo(*parsed->grantAccount, parsed->grant);
      viaCommandLine = {outcome.applied, Anonymous(outcome.text, "bo")};
    } else {
      viaCommandLine = {false, error.substr(std::string("--grant: ").size())};
    }

    std::string answer = server::AdminRequest(server.AdminSocketFile(), "grant cy " + words);
    bool ok = answer.starts_with("ok ");
    Answer viaAdmin{ok, Anonymous(answer.substr(ok ? 3 : 7), "cy")};

    EXPECT_EQ(viaShell.applied, c.applied) << words;
    EXPECT_EQ(viaShell.text.rfind(c.says, 0), 0u) << words << ": " << viaShell.text;
    EXPECT_EQ(viaShell, viaCommandLine) << words;
    EXPECT_EQ(viaShell, viaAdmin) << words;
  }
  // What the shell's guest has now, as the client shows it: the applied cases and none of the
  // refused ones.
  Outcome state = shell.Execute("expect state level 20, exp 42/");
  EXPECT_TRUE(state.ok) << state.error;
  EXPECT_TRUE(shell.Execute("expect state (ann), name").ok);  // the guest's account name
  EXPECT_TRUE(shell.Execute("expect state gold 1000, diamonds 75").ok);
  EXPECT_TRUE(shell.Execute("expect state trophies 30").ok);
  EXPECT_TRUE(shell.Execute("expect state item 30000030: count 1").ok);
  server.Stop();
  std::filesystem::remove_all(shellDir);
  std::filesystem::remove_all(serverDir);
}

}  // namespace
}  // namespace orbit::lobby
