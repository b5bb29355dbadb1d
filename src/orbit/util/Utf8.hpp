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

// How many terminal columns a character takes: 2 for the wide and fullwidth characters of East
// Asian scripts (Han, kana, Hangul, fullwidth forms) and emoji, 0 for combining marks and
// zero-width characters, 1 otherwise.
constexpr size_t CharColumns(char32_t cp) {
  if ((cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x200B && cp <= 0x200F) ||
      (cp >= 0xFE00 && cp <= 0xFE0F)) {
    return 0;
  }
  constexpr char32_t kWide[][2] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
      {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
      {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
  };
  for (const auto& range : kWide) {
    if (cp >= range[0] && cp <= range[1]) return 2;
  }
  return 1;
}

// The columns a text takes on a terminal (CharColumns of each character); a byte that begins
// no valid sequence takes one.
constexpr size_t Utf8Columns(std::string_view text) {
  size_t columns = 0;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t n = Utf8Decode(text, i, cp);
    columns += n == 0 ? 1 : CharColumns(cp);
    i += n == 0 ? 1 : n;
  }
  return columns;
}

}  // namespace orbit
