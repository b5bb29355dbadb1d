/*
 * Keeps preferences in a map alone, so each change is visible to the next read and nothing is
 * saved.
 */
#include "orbit/platform/store/MemoryPreferenceStore.hpp"

namespace orbit {

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  // The map's transparent comparator lets find take the string_view without building a string; a
  // missing key is ignored.
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
  entries_.clear();
}

}  // namespace orbit
