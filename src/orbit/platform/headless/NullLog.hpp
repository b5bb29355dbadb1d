#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/services/Log.hpp"

namespace orbit {

// Drops every line (benchmarks, fuzzing).
class NullLog final : public Log {
 public:
  void Print(std::string_view) override {}
};

}  // namespace orbit
