#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orbit {

// The one UTF-8 decoder of the client and the server (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).

// Decodes the character that begins at `at`: its length in bytes (1 to 4) with its code point
// in `cp`, or 0 when the bytes there begin no valid sequence (then `cp` is unchanged).
constexpr size_t Utf8Decode(std::string_view text, size_t at, char32_t& cp) {
  if (at >= text.size()) return 0;
  auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return 0;
  char32_t value = b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[at + k]);
    if (next < 0x80 || next > 0xBF) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  cp = value;
  return length;
}

// Where a text stops being well-formed UTF-8: the offset of the first byte that does not begin
// or continue a valid sequence, or the text's size when all of it is valid.
constexpr size_t Utf8ValidPrefix(std::string_view text) {
  size_t i = 0;
  char32_t cp = 0;
  while (i < text.size()) {
    size_t n = Utf8Decode(text, i, cp);
    if (n == 0) return i;
    i += n;
  }
  return text.size();
}

constexpr bool IsUtf8(std::string_view text) {
  return Utf8ValidPrefix(text) == text.size();
}

}  // namespace orbit
