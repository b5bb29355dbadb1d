#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit {

// The host console the client prints to ("print"): every module writes its plain-text
// lines here. Secrets never do.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Print(std::string_view line) = 0;
};

}  // namespace orbit
