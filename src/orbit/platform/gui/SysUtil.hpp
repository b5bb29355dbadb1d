#pragma once

#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"

namespace orbit::SysUtil {

// An object of that name below the root, or absent: a direct child first, else the first match
// below each child in child order. Hidden objects count; the root itself does not.
gui::GameObject FindChild(gui::GameObject root, std::string_view name);
// Follows a "|" path of names with FindChild, each name below the object the one before found;
// an empty path is the root. Absent when a name is not found.
gui::GameObject FindPath(gui::GameObject root, std::string_view path);

}  // namespace orbit::SysUtil
