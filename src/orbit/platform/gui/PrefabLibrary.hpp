#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbit {

// One prefab as compiled into the program: its screen id and its text.
struct PrefabSource {
  std::string_view id;
  std::string_view text;
};

// Every file under data/prefabs, compiled in at build time (generated).
std::span<const PrefabSource> CompiledPrefabs();

// The prefabs the headless host builds screens from: the compiled-in ones, plus any a test or
// the shell adds (an added prefab replaces a compiled-in one of the same id).
class PrefabLibrary {
 public:
  PrefabLibrary();

  void Add(std::string id, std::string text);
  std::optional<std::string_view> Find(std::string_view id) const;
  std::vector<std::string> Ids() const;

 private:
  std::map<std::string, std::string, std::less<>> added_;
  std::map<std::string_view, std::string_view, std::less<>> compiled_;
};

}  // namespace orbit
