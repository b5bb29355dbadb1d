#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbit {

// The host's persistent key-value preference store. A key set with the empty text is kept and
// reads back as the empty text: presence alone can be a marker.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace orbit
