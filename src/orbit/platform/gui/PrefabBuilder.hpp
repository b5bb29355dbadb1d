#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit {

namespace gui {
class Scene;
}

// A prefab read into its ready form: its objects in tree order (the root first, every object
// before its children), each with the state it starts in, so a tree is made from it without
// reading the text again (PrefabLibrary keeps one per screen id).
struct PrefabTemplate {
  struct Object {
    gui::WidgetNode state;            // name, components; no parent, children or controller
    uint32_t parent = gui::kNoNode;   // the parent's index here; none for the root
    uint32_t children = 0;            // how many objects have this one as parent
    uint32_t content = gui::kNoNode;  // a scroll view's content, its index here
    // The image's atlas and sprite, named in the scene at every build (its names are the
    // scene's own).
    bool hasSprite = false;
    std::string atlas;
    std::string sprite;
  };
  std::vector<Object> objects;
  // The shape of the first object (WidgetNode::shape); object i has shapes + i. Each form read
  // takes shapes no other form has, so objects of one shape were made from one form's object.
  uint64_t shapes = 0;
};

// Builds a widget tree from a prefab text (the format of docs/prefabs.md) under a parent.
// A text that does not parse builds nothing: the result is absent and the error names the
// line ("line 4: unknown word 'Txt'").
class PrefabBuilder {
 public:
  static gui::GameObject Build(gui::Scene& scene, std::string_view text, gui::GameObject parent,
                               std::string& error);
  // Reads a text into its ready form; absent, with the error, when it does not parse.
  static std::optional<PrefabTemplate> Parse(std::string_view text, std::string& error);
  // Makes the tree of a ready form under a parent.
  static gui::GameObject Build(gui::Scene& scene, const PrefabTemplate& prefab,
                               gui::GameObject parent);
};

}  // namespace orbit
