#pragma once

#include "orbit/platform/Clock.hpp"
#include "orbit/platform/Host.hpp"
#include "orbit/platform/HostJournal.hpp"
#include "orbit/platform/InMemoryTransport.hpp"
#include "orbit/platform/LanguageMgr.hpp"
#include "orbit/platform/Log.hpp"

namespace orbit {

// The whole host, headless: a captured log, a manual clock, an in-memory transport and
// journaling services. Owns everything it lends out through Services().
class HeadlessHost {
 public:
  HeadlessHost() = default;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Host Services() { return Host{log, clock, transport, language}; }

  HostJournal journal;  // first: the services below record into it
  CapturedLog log;
  ManualClock clock;
  InMemoryTransport transport;
  HeadlessLanguageMgr language{journal};
};

}  // namespace orbit
