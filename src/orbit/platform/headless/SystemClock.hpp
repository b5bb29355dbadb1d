#pragma once

#include <cstdint>

#include "orbit/platform/services/Clock.hpp"

namespace orbit {

// Wall-clock milliseconds since the Unix epoch.
class SystemClock final : public Clock {
 public:
  int64_t NowMs() const override;
};

}  // namespace orbit
