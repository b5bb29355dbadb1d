#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace orbit {

// Shortest text of a number for journal lines and rendered trees ("0.5", "3").
inline std::string JournalNumber(double value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

inline std::string_view JournalBool(bool value) {
  return value ? "true" : "false";
}

}  // namespace orbit
