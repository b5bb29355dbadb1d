#include "orbit/data/ClockSeed.hpp"

#include "orbit/platform/services/Clock.hpp"

namespace orbit {

uint32_t SecondsSeed(int64_t unixSeconds) {
  // A time before the epoch has no sensible digit text; its magnitude is used.
  uint64_t rest = unixSeconds < 0 ? 0u - static_cast<uint64_t>(unixSeconds)
                                  : static_cast<uint64_t>(unixSeconds);
  uint32_t seed = 0;
  int digits = 0;
  do {
    seed = seed * 10u + static_cast<uint32_t>(rest % 10u);
    rest /= 10u;
    ++digits;
  } while (rest != 0 && digits < 6);
  return seed;
}

uint32_t ClockSeed(const Clock& clock) {
  int64_t ms = clock.NowMs();
  // Whole seconds rounded down; no negation, so the earliest representable time works too.
  int64_t seconds = ms / 1000;
  if (ms % 1000 < 0) --seconds;
  return SecondsSeed(seconds);
}

}  // namespace orbit
