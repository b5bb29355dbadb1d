#include "orbit/platform/gui/SysUtil.hpp"

namespace orbit::SysUtil {

gui::GameObject FindChild(gui::GameObject root, std::string_view name) {
  if (gui::GameObject child = root.FindDirectChild(name)) return child;
  size_t count = root.ChildCount();
  for (size_t i = 0; i < count; ++i) {
    if (gui::GameObject found = FindChild(root.Child(i), name)) return found;
  }
  return {};
}

gui::GameObject FindPath(gui::GameObject root, std::string_view path) {
  gui::GameObject at = root;
  size_t start = 0;
  while (!path.empty() && !at.IsNil()) {
    size_t bar = path.find('|', start);
    at = FindChild(at, path.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return at.IsNil() ? gui::GameObject() : at;
}

}  // namespace orbit::SysUtil
