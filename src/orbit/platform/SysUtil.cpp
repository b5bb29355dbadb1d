/*
 * Searches the tree recursively by name, testing all direct children before descending, so a near
 * match beats one deeper in an earlier branch.
 */
#include "orbit/platform/SysUtil.hpp"

namespace orbit::SysUtil {

gui::GameObject FindChild(gui::GameObject root, std::string_view name) {
  size_t count = root.ChildCount();
  for (size_t i = 0; i < count; ++i) {
    gui::GameObject child = root.Child(i);
    if (child.Name() == name) return child;
  }
  for (size_t i = 0; i < count; ++i) {
    if (gui::GameObject found = FindChild(root.Child(i), name)) return found;
  }
  return {};
}

}  // namespace orbit::SysUtil
