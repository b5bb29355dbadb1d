#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/PrefabBuilder.hpp"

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

  // A prefab in its ready form: read once, at the first call for its id (again after an Add of
  // that id), and the same form at every later call. `prefab` is null when the id has no
  // prefab (`found` false) or its text does not parse (`error` says why).
  struct Ready {
    bool found = false;
    const PrefabTemplate* prefab = nullptr;
    std::string_view error;
  };
  Ready Load(std::string_view id) const;

 private:
  struct Read {
    std::optional<PrefabTemplate> prefab;
    std::string error;
  };

  std::map<std::string, std::string, std::less<>> added_;
  mutable std::map<std::string, Read, std::less<>> read_;
  std::map<std::string_view, std::string_view, std::less<>> compiled_;
};

}  // namespace orbit
