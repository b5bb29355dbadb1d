// orbit-load: clients on both channels against a running orbit-server (or orbit-echo) on
// loopback, a mix of requests for a count or a time, a progress line a second, then each
// kind's rate and latencies and the errors. Exit status 0 when every request sent was answered
// and nothing failed, else 1.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LoadRun.hpp"
#include "orbit/text/HostPorts.hpp"

namespace {

const char* kUsage =
    "usage: orbit-load --server HOST:GAMEPORT,IMPORT [--from ADDRESS] [--clients N] [--threads N]\n"
    "                  [--requests N] [--seconds S] [--max-seconds S] [--mix KIND=W,...]\n"
    "                  [--prefix NAME] [--floor] [--rank-pages N] [--timeout-ms N]\n"
    "                  [--ledger FILE] [--quiet]\n"
    "  kinds: heartbeat ranking relation-page seek follow purchase equip strengthen\n"
    "  --floor      against orbit-echo: no login, answers counted, not decoded\n"
    "  --requests   in all (default 10000; 0: log in only); --seconds: a time limit as well\n"
    "  --ledger     appends \"ACCOUNT GOODS\" for each acknowledged purchase\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace orbit;
  load::LoadOptions o;
  o.weights[static_cast<size_t>(load::Kind::Heartbeat)] = 1;
  bool haveServer = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "orbit-load: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&]() -> double {
      std::string v = value();
      char* end = nullptr;
      double n = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || n < 0) {
        std::fprintf(stderr, "orbit-load: %s wants a number, not %s\n", a.c_str(), v.c_str());
        std::exit(2);
      }
      return n;
    };
    if (a == "--server") {
      std::string v = value();
      auto hp = ParseHostPorts(v, PortZero::Refused);
      if (!hp) {
        std::fprintf(stderr, "orbit-load: --server wants HOST:GAMEPORT,IMPORT, not %s\n",
                     v.c_str());
        return 2;
      }
      o.host = hp->host;
      o.gamePort = hp->gamePort;
      o.imPort = hp->imPort;
      haveServer = true;
    } else if (a == "--from") {
      o.from = value();
    } else if (a == "--clients") {
      o.clients = static_cast<size_t>(number());
    } else if (a == "--threads") {
      o.threads = static_cast<size_t>(number());
    } else if (a == "--requests") {
      o.requests = static_cast<uint64_t>(number());
    } else if (a == "--seconds") {
      o.seconds = number();
    } else if (a == "--max-seconds") {
      o.maxSeconds = number();
    } else if (a == "--mix") {
      std::string error;
      if (!load::ParseMix(value(), o.weights, error)) {
        std::fprintf(stderr, "orbit-load: --mix: %s\n", error.c_str());
        return 2;
      }
    } else if (a == "--prefix") {
      o.prefix = value();
    } else if (a == "--floor") {
      o.floor = true;
    } else if (a == "--rank-pages") {
      o.rankPages = static_cast<uint32_t>(number());
    } else if (a == "--timeout-ms") {
      o.timeoutMs = static_cast<uint32_t>(number());
    } else if (a == "--ledger") {
      o.ledgerPath = value();
    } else if (a == "--quiet") {
      o.progress = false;
    } else {
      std::fputs(kUsage, a == "--help" ? stdout : stderr);
      return a == "--help" ? 0 : 2;
    }
  }
  if (!haveServer || o.clients == 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  load::LoadResult r = load::RunLoad(o);
  std::fputs(load::Report(r).c_str(), stdout);
  bool good =
      r.loggedIn == o.clients && r.Lost() == 0 && r.ErrorCount() == 0 && r.Answered() == r.Sent();
  return good ? 0 : 1;
}
