#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/platform/services/Clock.hpp"
#include "server/net/Connection.hpp"
#include "server/net/RefusalLog.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/services/Trust.hpp"
#include "server/store/Store.hpp"

namespace orbit {
class DataUtil;
class Log;
}  // namespace orbit

namespace orbit::server {

// What every service is given: the store, the trust keys, the design tables, the log, the log of
// refusals a client can cause at will (RefusalLog: a line per reason and interval) and the
// server's time (the clock is injectable, so tests move the day and the week). One per server,
// used on its I/O thread only; it owns none of them.
class ServiceContext {
 public:
  ServiceContext(Store& store, Trust& trust, const DataUtil& tables, const Clock& clock, Log& log,
                 RefusalLog& refusals)
      : store_(store),
        trust_(trust),
        tables_(tables),
        clock_(clock),
        log_(log),
        refusals_(refusals) {}

  Store& store() const { return store_; }
  Trust& trust() const { return trust_; }
  const DataUtil& tables() const { return tables_; }
  Log& log() const { return log_; }
  // Logs "<who>: <what>" unless a line of its reason (a literal naming the kind) was logged in
  // the last interval; the next line of that reason counts those left out.
  void Refused(const Connection& c, std::string_view reason, std::string_view what) const {
    refusals_.Print(reason, c.who() + ": " + std::string(what), RefusalLog::Time{NowMs()});
  }

  int64_t NowMs() const { return clock_.NowMs(); }
  int64_t NowSeconds() const { return NowMs() / 1000; }
  int64_t Week() const { return rules::WeekId(NowSeconds()); }
  int64_t Day() const { return rules::DayId(NowSeconds()); }

 private:
  Store& store_;
  Trust& trust_;
  const DataUtil& tables_;
  const Clock& clock_;
  Log& log_;
  RefusalLog& refusals_;
};

}  // namespace orbit::server
