/*
 * Converts between bytes and hex text, the high digit of each byte first. Both directions take one
 * digit at a time, and what ToHex writes, ParseHex turns back into the same bytes. No state is
 * kept between calls.
 */
#include "Hex.hpp"

#include "BadInput.hpp"

namespace orbit::msg {

namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<uint8_t> ParseHex(std::string_view text) {
  std::vector<uint8_t> bytes;
  // The first digit of an unfinished pair, or -1 between pairs. Whitespace leaves it alone, so "4
  // 1" stores 4, then gives 4 * 16 + 1 = 65.
  int high = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    int v = DigitValue(c);
    if (v < 0) {
      throw BadInput("bad hex string: '" + std::string(1, c) + "' at position " +
                     std::to_string(i + 1) + " is not a hex digit");
    }
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw BadInput("bad hex string: odd number of hex digits");
  return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

}  // namespace orbit::msg
