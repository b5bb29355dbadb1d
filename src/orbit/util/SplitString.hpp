#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit {

// Splits a text at every occurrence of a one-character separator, keeping empty pieces: a
// leading, trailing or doubled separator yields an empty element; an empty text yields none.
// The pieces view the text, so it must outlive them (splitting a temporary does not compile).
std::vector<std::string_view> SplitString(std::string_view text, char separator);
std::vector<std::string_view> SplitString(std::string&& text, char separator) = delete;

}  // namespace orbit
