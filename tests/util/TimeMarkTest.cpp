/*
 * Checks that TimeMark logs, for each key separately, the time since that key's previous mark,
 * using a clock that the test moves by hand.
 */
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/util/TimeMark.hpp"

#include <gtest/gtest.h>

#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit {
namespace {

TEST(TimeMark, MarksPerKeyAndFirstRestarts) {
  ManualClock clock(1000);
  CapturedLog log;
  TimeMark marks(clock, log);

  marks.Mark("load", false);
  clock.Advance(250);
  marks.Mark("load", false);
  marks.Mark("other", false);
  clock.Advance(50);
  marks.Mark("load", false);
  // The line before counted 50 from the mark at 1250, not 300 from the start at 1000. Passing true
  // starts the key afresh, so no elapsed time is logged.
  marks.Mark("load", true);

  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "*** Timer (load) started! now: 1000",
                             "*** Timer (load) past 250 ms now: 1250",
                             "*** Timer (other) started! now: 1250",
                             "*** Timer (load) past 50 ms now: 1300",
                             "*** Timer (load) started! now: 1300",
                         }));
}

}  // namespace
}  // namespace orbit
