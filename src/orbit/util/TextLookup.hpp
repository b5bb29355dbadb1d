#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "orbit/text/TextKey.hpp"

namespace orbit {

// The localised-text lookup as the small helpers below the tables see it (Texts implements
// it): the text of a key in the host's current language, or the key itself when it has no row.
// Either way the view lives as long as the lookup, whatever the argument's lifetime.
class TextLookup {
 public:
  virtual ~TextLookup() = default;
  // A literal key is checked against texts.csv when the program compiles (TextKey).
  virtual std::string_view GetText(TextKey key) const = 0;

 protected:
  // A key without a row as a view that lives as long as the lookup (each distinct key is kept
  // once; the keys come from the code and the tables, a small set).
  std::string_view KeepMissing(std::string_view key) const {
    auto it = missing_.find(key);
    if (it == missing_.end()) it = missing_.emplace(key).first;
    return *it;
  }

 private:
  mutable std::set<std::string, std::less<>> missing_;
};

}  // namespace orbit
