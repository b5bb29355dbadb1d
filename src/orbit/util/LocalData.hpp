#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbit {

class Log;
class PreferenceStore;

// The client's view of the host preference store. Values are never logged: only that a
// read or write happened.
class LocalData {
 public:
  LocalData(PreferenceStore& store, Log& log) : store_(store), log_(log) {}

  // An empty value is kept: the key then exists and reads back as the empty text.
  void SetString(std::string_view key, std::string_view value);
  // The stored text, or nothing (and no log line) when the key was never set.
  std::optional<std::string> GetString(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  PreferenceStore& store_;
  Log& log_;
};

}  // namespace orbit
