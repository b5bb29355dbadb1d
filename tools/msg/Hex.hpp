#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbit::msg {

// Hex digits in pairs, either case; spaces, tabs and newlines between them are ignored.
// Throws BadInput on any other character or an odd number of digits.
std::vector<uint8_t> ParseHex(std::string_view text);

// Lower-case digits, no separators: the form ParseHex reads and a shell passes as one word.
std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace orbit::msg
