/*
 * Cuts a text into views by searching for the separator from just past the previous one.
 */
#include "orbit/util/SplitString.hpp"

namespace orbit {

std::vector<std::string_view> SplitString(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    // After a trailing separator this equals the text's size, which substr accepts, giving the
    // last empty piece.
    start = at + 1;
  }
}

}  // namespace orbit
