#pragma once

#include <string_view>

#include "orbit/platform/GameObject.hpp"

namespace orbit::SysUtil {

// An object of that name below the root, or absent: a direct child first, else the first match
// below each child in child order. Hidden objects count; the root itself does not.
gui::GameObject FindChild(gui::GameObject root, std::string_view name);

}  // namespace orbit::SysUtil
