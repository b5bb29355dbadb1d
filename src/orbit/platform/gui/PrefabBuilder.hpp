#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"

namespace orbit {

namespace gui {
class Scene;
}

// Builds a widget tree from a prefab text (the format of docs/prefabs.md) under a parent.
// A text that does not parse builds nothing: the result is absent and the error names the
// line ("line 4: unknown word 'Txt'").
class PrefabBuilder {
 public:
  static gui::GameObject Build(gui::Scene& scene, std::string_view text, gui::GameObject parent,
                               std::string& error);
};

}  // namespace orbit
