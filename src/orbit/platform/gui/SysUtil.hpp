#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/text/Split.hpp"

namespace orbit::SysUtil {

// An object of that name below the root, or absent: a direct child first, else the first match
// below each child in child order. Hidden objects count; the root itself does not.
gui::GameObject FindChild(gui::GameObject root, std::string_view name);
// Follows a "|" path of names with FindChild, each name below the object the one before found;
// an empty path is the root. Absent when a name is not found.
gui::GameObject FindPath(gui::GameObject root, std::string_view path);

// Where a path led in a tree of one prefab shape (WidgetNode::shape): the child positions from
// the root, or that it led nowhere. A caller that follows one path below many copies of a prefab
// (a row class binding each row) keeps one.
struct PathCache {
  static constexpr size_t kMaxDepth = 6;
  uint64_t shape = 0;  // the root's shape the answer holds for; 0: none kept
  bool found = false;
  uint8_t depth = 0;
  std::array<uint16_t, kMaxDepth> steps{};
};
namespace detail {
// FindPath below a root the cache does not hold: searched by name, kept when it has a shape.
gui::GameObject SearchPath(gui::GameObject root, std::string_view path, PathCache& cache);
}  // namespace detail

// FindPath's answer; below a root of the shape the cache holds, by its child positions with no
// name compared (inline: a row class binds every row's entries this way). A root of another
// shape (or of none: a tree changed since its prefab built it) is searched by name, and the
// answer kept when the root has a shape.
inline gui::GameObject FindPath(gui::GameObject root, std::string_view path, PathCache& cache) {
  const gui::WidgetNode* node = root.Node();
  if (node == nullptr) return {};
  if (node->shape == 0 || cache.shape != node->shape) return detail::SearchPath(root, path, cache);
  if (!cache.found) return {};
  const gui::Scene& scene = *root.GetScene();
  uint32_t at = root.Index();
  for (size_t i = 0; i < cache.depth; ++i)
    at = node->children[cache.steps[i]], node = &scene.NodeAt(at);
  return scene.HandleOf(at);
}

// The search of FindChild and FindPath over any tree, so a tree that is not a scene's (a
// prefab's ready form) finds what the scene built from it would. The tree gives Count(node),
// Child(node, i) and Name(node) for its node handles, and kNone for "absent".
template <class Tree>
typename Tree::Node FindChildIn(const Tree& tree, typename Tree::Node root, std::string_view name) {
  size_t count = tree.Count(root);
  for (size_t i = 0; i < count; ++i) {
    typename Tree::Node child = tree.Child(root, i);
    if (tree.Name(child) == name) return child;
  }
  for (size_t i = 0; i < count; ++i) {
    typename Tree::Node found = FindChildIn(tree, tree.Child(root, i), name);
    if (found != Tree::kNone) return found;
  }
  return Tree::kNone;
}

template <class Tree>
typename Tree::Node FindPathIn(const Tree& tree, typename Tree::Node root, std::string_view path) {
  typename Tree::Node at = root;
  for (std::string_view name : SplitView(path, '|')) {
    if (at == Tree::kNone) break;
    at = FindChildIn(tree, at, name);
  }
  return at;
}

}  // namespace orbit::SysUtil
