/*
 * Searches an object's descendants by name, for a single name or along a path.
 */
#include "orbit/platform/gui/SysUtil.hpp"

#include "orbit/text/Split.hpp"

namespace orbit::SysUtil {

gui::GameObject FindChild(gui::GameObject root, std::string_view name) {
  if (gui::GameObject child = root.FindDirectChild(name)) return child;
  size_t count = root.ChildCount();
  for (size_t i = 0; i < count; ++i) {
    if (gui::GameObject found = FindChild(root.Child(i), name)) return found;
  }
  return {};
}

// For "A|B", B is sought at any depth below the first A found; other objects named A are not
// tried.
gui::GameObject FindPath(gui::GameObject root, std::string_view path) {
  gui::GameObject at = root;
  for (std::string_view name : SplitView(path, '|')) {
    if (at.IsNil()) break;
    at = FindChild(at, name);
  }
  return at.IsNil() ? gui::GameObject() : at;
}

}  // namespace orbit::SysUtil
