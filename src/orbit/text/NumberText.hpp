#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace orbit {

// The one number text of the whole tree: texts shown to the player, log and journal lines,
// rendered trees, stored settings and JSON all write their numbers through these.
//
// A double is written in its shortest form with up to 14 significant digits, whole values
// without a decimal point (as %.14g does, but never with the locale's decimal mark): 3, 0.5,
// 1.56, 1e+20; a negative zero as 0. A float is written as the shortest text that reads back to
// the same float, sign of zero included, so a wire value of 0.1f prints 0.1 rather than the
// digits of its widened double. Non-finite values are "nan", "inf" and "-inf".
// Whole types are written with all their digits.
void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, float value);
void AppendInteger(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);

template <std::integral T>
requires(!std::same_as<T, bool>) void AppendNumber(std::string& out, T value) {
  if constexpr (std::is_signed_v<T>) {
    AppendInteger(out, value);
  } else {
    AppendUnsigned(out, value);
  }
}

template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) std::string FormatNumber(T value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

// "true" or "false", as journal lines and stored settings write a flag.
constexpr std::string_view BoolText(bool value) {
  return value ? "true" : "false";
}

// Decimal text of a 64-bit identifier and its parse; ParseU64 fails on anything but digits
// that fit in 64 bits (no sign, no space, no empty text).
std::string U64ToText(uint64_t value);
bool ParseU64(std::string_view text, uint64_t& out);

}  // namespace orbit
