#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/services/Color.hpp"

namespace orbit {

// A host notice service: FloatTextMgr (floating notice) and UHUDTextMgr (match overlay) both
// take a text, a size and a colour.
class NoticeTextMgr {
 public:
  virtual ~NoticeTextMgr() = default;
  virtual void NewText(std::string_view text, int size, Color color) = 0;
};

}  // namespace orbit
