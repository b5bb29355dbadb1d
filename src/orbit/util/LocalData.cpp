/*
 * Passes each call straight on to the host preference store, logging a write before it is made and
 * a read only once a value was found; deletions leave no log line.
 */
#include "orbit/util/LocalData.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

void LocalData::SetString(std::string_view key, std::string_view value) {
  log_.Print("LocalData SetString");
  store_.SetString(key, value);
}

std::optional<std::string> LocalData::GetString(std::string_view key) const {
  std::optional<std::string> value = store_.GetString(key);
  if (value) log_.Print("LocalData GetString");
  return value;
}

void LocalData::DeleteKey(std::string_view key) {
  store_.DeleteKey(key);
}

void LocalData::DeleteAll() {
  store_.DeleteAll();
}

}  // namespace orbit
