#include "orbit/platform/gui/SysUtil.hpp"

#include "orbit/platform/gui/Scene.hpp"

namespace orbit::SysUtil {

namespace {

// A scene's tree by slot index: a live object's children are live, so the walk reads the nodes
// straight from their slots, with no handle made and checked per child.
struct SceneTree {
  using Node = uint32_t;
  static constexpr Node kNone = gui::kNoNode;
  const gui::Scene& scene;
  size_t Count(Node n) const { return scene.NodeAt(n).children.size(); }
  Node Child(Node n, size_t i) const { return scene.NodeAt(n).children[i]; }
  std::string_view Name(Node n) const { return scene.NodeAt(n).name; }
};

}  // namespace

gui::GameObject FindChild(gui::GameObject root, std::string_view name) {
  if (root.IsNil()) return {};
  gui::Scene& scene = *root.GetScene();
  return scene.HandleOf(FindChildIn(SceneTree{scene}, root.Index(), name));
}

gui::GameObject FindPath(gui::GameObject root, std::string_view path) {
  if (root.IsNil()) return {};
  gui::Scene& scene = *root.GetScene();
  return scene.HandleOf(FindPathIn(SceneTree{scene}, root.Index(), path));
}

}  // namespace orbit::SysUtil
