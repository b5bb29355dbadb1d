/*
 * Keeps prefab texts by id, looks among added ones before compiled ones, and parses a text at its
 * first Load, keeping the result for later calls.
 */
#include "orbit/platform/gui/PrefabLibrary.hpp"

namespace orbit {

PrefabLibrary::PrefabLibrary() {
  for (const PrefabSource& source : CompiledPrefabs()) compiled_.emplace(source.id, source.text);
}

void PrefabLibrary::Add(std::string id, std::string text) {
  // Drops the parsed form, so pointers from an earlier Load of this id end here and the next Load
  // reads the new text.
  if (auto it = read_.find(id); it != read_.end()) read_.erase(it);
  added_.insert_or_assign(std::move(id), std::move(text));
}

PrefabLibrary::Ready PrefabLibrary::Load(std::string_view id) const {
  auto it = read_.find(id);
  if (it == read_.end()) {
    std::optional<std::string_view> text = Find(id);
    if (!text) return {};
    Read read;
    read.prefab = PrefabBuilder::Parse(*text, read.error);
    // A failed parse is kept with its error too. Map entries stay in place, so the returned
    // pointer holds until an Add of the id.
    it = read_.emplace(std::string(id), std::move(read)).first;
  }
  const Read& read = it->second;
  return {true, read.prefab ? &*read.prefab : nullptr, read.error};
}

std::optional<std::string_view> PrefabLibrary::Find(std::string_view id) const {
  if (auto it = added_.find(id); it != added_.end()) return std::string_view(it->second);
  if (auto it = compiled_.find(id); it != compiled_.end()) return it->second;
  return std::nullopt;
}

std::vector<std::string> PrefabLibrary::Ids() const {
  std::map<std::string_view, bool> all;
  for (const auto& [id, text] : compiled_) all[id] = true;
  for (const auto& [id, text] : added_) all[id] = true;
  std::vector<std::string> ids;
  for (const auto& [id, present] : all) ids.emplace_back(id);
  return ids;
}

}  // namespace orbit
