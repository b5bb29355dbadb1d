#pragma once

#include <cstdint>

namespace orbit {

class Clock;

// The seed of a random pick: the current Unix time in whole seconds, its decimal digits
// reversed, the first six of them read as a number (the last six digits of the time, lowest
// first; leading zeros drop). Two picks within one second get the same seed.
uint32_t ClockSeed(const Clock& clock);
uint32_t SecondsSeed(int64_t unixSeconds);

}  // namespace orbit
