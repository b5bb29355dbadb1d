/*
 * Limits refusal lines by reason, counting those it leaves out.
 */
#include "server/net/RefusalLog.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::server {

bool RefusalLog::Print(std::string_view reason, std::string line, Time now) {
  Reason& r = reasons_[reason];
  // With a 1000 ms interval and a line logged at 5000, a refusal at 5999 is counted and one at
  // 6000 is logged.
  if (r.logged && now - *r.logged < interval_) {
    ++r.unlogged;
    return false;
  }
  if (r.unlogged != 0)
    line += "; " + U64ToText(r.unlogged) + " more refused since the last such line";
  log_.Print(line);
  r.logged = now;
  r.unlogged = 0;
  return true;
}

}  // namespace orbit::server
