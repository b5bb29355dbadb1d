#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LoadKinds.hpp"

namespace orbit::load {

// One run of orbit-load: `clients` clients on both channels against a server on loopback (or
// orbit-echo, `floor`), spread over `threads` generator threads, each client with one request
// in flight at a time (a closed loop), requests drawn from `weights`. The run ends when
// `requests` have been sent in all or `seconds` have passed, whichever comes first; a request
// not answered within `timeoutMs` is lost and ends its client.
struct LoadOptions {
  std::string host = "127.0.0.1";
  uint16_t gamePort = 0;
  uint16_t imPort = 0;
  std::string from = "127.0.0.1";  // the local address the clients bind
  size_t clients = 1;
  size_t threads = 2;
  uint64_t requests = 10000;  // in all; 0: the clients log in and the run ends
  double seconds = 0;         // 0: no time limit beyond the count (and `maxSeconds`)
  double maxSeconds = 600;    // the run's hard bound whatever the count
  std::array<double, kKindCount> weights{};
  std::string prefix = "load-";  // account names: prefix + client index
  bool floor = false;            // against orbit-echo: no login, answers not decoded
  uint32_t rankPages = 10;       // ranking pages are drawn from the first this many
  uint32_t timeoutMs = 5000;
  std::string ledgerPath;  // each acknowledged purchase, "account goods" a line
  bool progress = true;    // a line a second on stderr
};

struct KindResult {
  uint64_t sent = 0;
  uint64_t answered = 0;
  uint64_t refused = 0;  // answered with a code other than success (a rule's refusal)
  uint64_t lost = 0;     // never answered: time-out or the connection gone
  uint64_t answerBytes = 0;
  std::vector<uint32_t> latencyNs;  // of each answer
};

struct LoadResult {
  std::array<KindResult, kKindCount> kinds;
  uint64_t loggedIn = 0;
  std::vector<std::string> errors;  // "kind: what", counted in `errorCounts`
  std::vector<uint64_t> errorCounts;
  double seconds = 0;  // of the load phase
  uint64_t Sent() const;
  uint64_t Answered() const;
  uint64_t Lost() const;
  uint64_t ErrorCount() const;
};

// Parses the mix "heartbeat=5,ranking=1,..." into weights; false with `error` set.
bool ParseMix(const std::string& text, std::array<double, kKindCount>& weights, std::string& error);

LoadResult RunLoad(const LoadOptions& options);

// The report: a line per kind (sent, answered, refused, lost, requests a second, p50, p99,
// p99.9 in microseconds, mean answer bytes), the totals, then each error with its count.
std::string Report(const LoadResult& r);

}  // namespace orbit::load
