/*
 * Parses the server's arguments into a ServerCommandLine and writes its usage text.
 * ParseServerCommandLine walks the words once: a few options have their own branch, and the
 * numeric limits are looked up in a table whose entries hold an upper bound and a function that
 * stores the value. The words after a grant's account go to ParseGrant. The first problem ends the
 * parse with a one-line error and no result. Nothing is started or opened here; the caller acts on
 * the options, the grant or the help flag.
 */
#include "server/admin/ServerCommandLine.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "orbit/text/HostPorts.hpp"
#include "orbit/util/TextFormat.hpp"
#include "server/admin/Grant.hpp"

namespace orbit::server {

namespace {

// Reads the magnitude unsigned and applies the sign afterwards: "-5" becomes 5, then -5. Capping
// the magnitude at INT64_MAX means the negation cannot overflow, at the price of refusing
// INT64_MIN. out is written only on success.
bool ParseNumber(std::string_view text, int64_t& out) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  uint64_t v = 0;
  if (!ParseU64(text, v) || v > static_cast<uint64_t>(INT64_MAX)) return false;
  out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

// The limits the command line sets, each a whole number up to `most`.
struct Limit {
  const char* option;
  // Inclusive: a value equal to it is accepted.
  uint64_t most;
  // A plain function pointer is enough because the lambdas in the table capture nothing, and it
  // lets the table be constexpr.
  void (*set)(ServerOptions& options, uint64_t n);
};

constexpr uint64_t kYear = 365 * 24 * 3600;    // seconds: the longest time-out taken
constexpr uint64_t kMostRate = 1'000'000'000;  // a minute's logins, the most taken

// One number sets both parts, so 30 allows a burst of 30 and 30 a minute. This replaces defaults
// whose parts differ: --logins-per-account 10 gives 10 a minute, where the usage text states a
// default of 10 with 6 a minute.
Rate PerMinute(uint64_t n) {
  return {.burst = static_cast<double>(n), .perMinute = static_cast<double>(n)};
}

// An entry here is enough for the parser to accept an option; its line in ServerUsage is separate
// and has to be added by hand. The timeouts and the send queue are written to both channels, while
// the other entries set limits shared by the whole server.
constexpr Limit kLimits[] = {
    {"--login-timeout", kYear,
     [](ServerOptions& o, uint64_t n) {
       o.game.loginTimeout = o.im.loginTimeout = std::chrono::seconds(n);
     }},
    {"--frame-timeout", kYear,
     [](ServerOptions& o, uint64_t n) {
       o.game.frameTimeout = o.im.frameTimeout = std::chrono::seconds(n);
     }},
    {"--max-send-queue", SIZE_MAX,
     [](ServerOptions& o, uint64_t n) { o.game.maxSendQueueBytes = o.im.maxSendQueueBytes = n; }},
    {"--max-shared", SIZE_MAX, [](ServerOptions& o, uint64_t n) { o.limits.maxSharedBytes = n; }},
    {"--max-connections", SIZE_MAX,
     [](ServerOptions& o, uint64_t n) { o.limits.maxConnections = n; }},
    {"--max-per-address", SIZE_MAX,
     [](ServerOptions& o, uint64_t n) { o.limits.maxConnectionsPerAddress = n; }},
    // The login rates: N a minute with a burst of N.
    {"--logins-per-address", kMostRate,
     [](ServerOptions& o, uint64_t n) { o.logins.loginsPerAddress = PerMinute(n); }},
    {"--logins-per-account", kMostRate,
     [](ServerOptions& o, uint64_t n) { o.logins.loginsPerAccount = PerMinute(n); }},
    {"--wrong-secrets-per-address", kMostRate,
     [](ServerOptions& o, uint64_t n) { o.logins.wrongSecretsPerAddress = PerMinute(n); }},
    {"--wrong-secrets-per-account", kMostRate,
     [](ServerOptions& o, uint64_t n) { o.logins.wrongSecretsPerAccount = PerMinute(n); }},
    {"--accounts-per-address", kMostRate,
     [](ServerOptions& o, uint64_t n) { o.logins.accountsPerAddress = PerMinute(n); }},
    {"--max-hashing", 1024, [](ServerOptions& o, uint64_t n) { o.logins.maxHashing = n; }},
};

// Matches the whole option name. The pointer refers to the static table, so it stays valid; null
// tells the parser to go on to its remaining branches.
const Limit* FindLimit(std::string_view option) {
  for (const Limit& l : kLimits) {
    if (option == l.option) return &l;
  }
  return nullptr;
}

}  // namespace

// The store path is worked out at run time, so the text shows the one this user would get. The
// other defaults are literal text and must be edited whenever the values in the options change.
std::string ServerUsage() {
  return "usage: orbit-server [--listen HOST:GAMEPORT,IMPORT] [--db PATH] [--idle-timeout "
         "SECONDS] [LIMIT...]\n"
         "       orbit-server [--db PATH] --grant ACCOUNT CHANGE...\n"
         "       orbit-server admin [--db PATH | --socket PATH] [help | status | players | grant "
         "PLAYER CHANGE... | match PLAYER... | kick PLAYER]\n"
         "                  (no command: an interactive session)\n"
         "  --listen        address and the ports of the game and relation channels\n"
         "                  (default 127.0.0.1:0,0; port 0 takes an ephemeral port)\n"
         "  --db            the SQLite store (default " +
         DefaultDatabasePath() +
         ")\n"
         "  --idle-timeout  seconds a silent game connection is kept (default 60)\n"

         "  --grant         change an account: level=N exp=N gold=N diamonds=N cups=N set,\n"
         "                  gold+=N diamonds+=N exp+=N cups+=N add, item=ID gives one, e.g.\n"
         "                  --grant guest-1 level=10 diamonds+=1000 item=30010110\n"
         "LIMIT (docs/server.md, \"Budgets\"):\n"
         "  --login-timeout SECONDS    a connection must enter within (default 10)\n"
         "  --frame-timeout SECONDS    a frame must come whole within (default 10)\n"
         "  --max-send-queue BYTES     answers waiting for one client (default 4194304)\n"
         "  --max-shared BYTES         buffers of all connections beyond their own 65536 bytes\n"
         "                             each (default 16777216)\n"
         "  --max-connections N        open connections in all (default 10000)\n"
         "  --max-per-address N        open connections from one address (default 64)\n"
         "RATE, N a minute with a burst of N (docs/server.md, \"Logins and rates\"):\n"
         "  --logins-per-address N     guest logins from one address (default 60)\n"
         "  --logins-per-account N     guest logins to one account (default 10, 6 a minute)\n"
         "  --wrong-secrets-per-address N, --wrong-secrets-per-account N (default 20 and 2,\n"
         "                             5 and 1)\n"
         "  --accounts-per-address N   new accounts from one address (default 10, 1 a minute)\n"
         "  --max-hashing N            Argon2id jobs queued or running (default 8)\n";
}

// args must not include the program name, since the first word is already read as an option. When
// an option with a single value is repeated, the last one wins.
std::optional<ServerCommandLine> ParseServerCommandLine(const std::vector<std::string>& args,
                                                        std::string& error) {
  ServerCommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then steps to the next option. The following
    // word is taken whatever it looks like: "--db --help" names a store called "--help". On null,
    // error is already set and the caller only has to return.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error instead
      // of the help.
      line.help = true;
    } else if (a == "--listen") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // Port 0 is let through because it asks for an ephemeral port.
      std::optional<HostPorts> address = ParseHostPorts(*v, PortZero::Allowed);
      if (!address) {
        error = "--listen wants HOST:GAMEPORT,IMPORT, not " + *v;
        return std::nullopt;
      }
      line.options.host = std::move(address->host);
      line.options.gamePort = address->gamePort;
      line.options.imPort = address->imPort;
    } else if (a == "--db") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      line.options.dbPath = *v;
    } else if (a == "--idle-timeout") {
      const std::string* v = value();
      int64_t seconds = 0;
      if (v == nullptr) return std::nullopt;
      // ParseNumber accepts a minus sign, so negatives are turned away here; 0 is accepted.
      if (!ParseNumber(*v, seconds) || seconds < 0) {
        error = "--idle-timeout wants whole seconds, not " + *v;
        return std::nullopt;
      }
      // Applies to the game channel only; the relation channel keeps its own idle timeout.
      line.options.game.idleTimeout = std::chrono::seconds(seconds);
    } else if (const Limit* limit = FindLimit(a)) {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      uint64_t n = 0;
      // The bound is checked before the setter runs, so the setters can store n unchecked:
      // --max-hashing 1024 passes and 1025 is refused.
      if (!ParseU64(*v, n) || n > limit->most) {
        error = a + " wants a whole number up to " + std::to_string(limit->most) + ", not " + *v;
        return std::nullopt;
      }
      limit->set(line.options, n);
    } else if (a == "--grant") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      line.grantAccount = *v;
      // i is on the account here, and the loop takes each following word that contains '='. For
      // --grant guest-1 level=10 gold+=5 --db x, i is 1 and first is 2; the loop ends with i at 3,
      // so 3 + 1 - 2 = 2 words are parsed and --db is read next. With no such word the span is
      // empty, and ParseGrant refuses it.
      size_t first = i + 1;
      while (i + 1 < args.size() && args[i + 1].find('=') != std::string::npos) ++i;
      if (!ParseGrant(std::span(args).subspan(first, i + 1 - first), line.grant, error)) {
        error = "--grant: " + error;
        return std::nullopt;
      }
    } else {
      // Bare words end here too, "admin" included.
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace orbit::server
