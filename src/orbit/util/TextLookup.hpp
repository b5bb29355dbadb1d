#pragma once

#include <string_view>

namespace orbit {

// The localised-text lookup as the small helpers below the tables see it (DataUtil implements
// it): the text of a key in the host's current language, or the key itself when it has no row.
class TextLookup {
 public:
  virtual ~TextLookup() = default;
  virtual std::string_view GetText(std::string_view key) const = 0;
};

}  // namespace orbit
