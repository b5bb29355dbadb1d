#pragma once

#include <string>

namespace orbit {

// The host's display form of a time span.
class UIUtil {
 public:
  virtual ~UIUtil() = default;
  virtual std::string ConverSecToString(double seconds) = 0;
};

}  // namespace orbit
