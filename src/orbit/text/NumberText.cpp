/*
 * Turns numbers into text and back with to_chars and from_chars, which ignore the locale. The
 * Append functions add to the end of the caller's string and keep what is there.
 */
#include "orbit/text/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace orbit {

namespace {

// Room for any double at 14 significant digits and any float at its shortest, sign and
// exponent included ("-1.2345678901234e-308").
constexpr size_t kNumberRoom = 32;

template <class T>
void AppendNonFinite(std::string& out, T value) {
  if (std::isnan(value)) {
    out.append("nan");
  } else {
    out.append(value < 0 ? "-inf" : "inf");
  }
}

}  // namespace

void AppendInteger(std::string& out, int64_t value) {
  // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters, so the
  // conversion cannot run out of room.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendUnsigned(std::string& out, uint64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value);
  if (value == 0) return out.push_back('0');  // a computed -0 shows as 0
  char buf[kNumberRoom];
  // Fourteen digits hide rounding noise: 0.1 + 0.2 is written as 0.3.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 14);
  out.append(buf, end);
}

void AppendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value);
  char buf[kNumberRoom];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

std::string U64ToText(uint64_t value) {
  std::string out;
  AppendUnsigned(out, value);
  return out;
}

bool ParseU64(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Parsing stops at the first character that is no digit, so "12a" fails on the end check, though
  // out already holds 12. Use out only after true.
  return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace orbit
