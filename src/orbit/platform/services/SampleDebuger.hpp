#pragma once

#include <string_view>

namespace orbit {

// The host's highlighted debug log.
class SampleDebuger {
 public:
  virtual ~SampleDebuger() = default;
  virtual void LogGreen(std::string_view text) = 0;
};

}  // namespace orbit
