#pragma once

#include <cstdint>
#include <string>

namespace orbit {

// A colour as the host's widgets and notices take it, 0 to 255 per channel.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Red() { return {255, 0, 0, 255}; }
  static constexpr Color Green() { return {0, 255, 0, 255}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;

  // "#RRGGBB", with the alpha appended when it is not opaque.
  std::string ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (uint8_t channel : {r, g, b}) {
      out.push_back(kDigits[channel >> 4]);
      out.push_back(kDigits[channel & 0xF]);
    }
    if (a != 255) {
      out.push_back(kDigits[a >> 4]);
      out.push_back(kDigits[a & 0xF]);
    }
    return out;
  }
};

}  // namespace orbit
