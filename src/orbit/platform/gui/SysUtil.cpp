#include "orbit/platform/gui/SysUtil.hpp"

#include <algorithm>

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

gui::GameObject detail::SearchPath(gui::GameObject root, std::string_view path, PathCache& cache) {
  if (root.IsNil()) return {};
  gui::Scene& scene = *root.GetScene();
  uint64_t shape = scene.NodeAt(root.Index()).shape;
  uint32_t found = FindPathIn(SceneTree{scene}, root.Index(), path);
  cache.shape = 0;
  if (shape == 0) return scene.HandleOf(found);
  cache.found = found != gui::kNoNode;
  if (cache.found) {
    // The positions from the found object up to the root, then reversed.
    size_t depth = 0;
    for (uint32_t at = found; at != root.Index(); at = scene.NodeAt(at).parent) {
      const auto& siblings = scene.NodeAt(scene.NodeAt(at).parent).children;
      size_t position =
          static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin());
      if (depth == PathCache::kMaxDepth || position > UINT16_MAX) {
        return scene.HandleOf(found);  // too deep or too wide to keep: searched every time
      }
      cache.steps[depth++] = static_cast<uint16_t>(position);
    }
    std::reverse(cache.steps.begin(), cache.steps.begin() + static_cast<ptrdiff_t>(depth));
    cache.depth = static_cast<uint8_t>(depth);
  }
  cache.shape = shape;
  return scene.HandleOf(found);
}

}  // namespace orbit::SysUtil
