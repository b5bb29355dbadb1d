#pragma once

#include <string_view>

#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"

namespace orbit {

// Every notice of the client is a host text of size 20: white for information, red for a
// refused request.
constexpr int kNoticeTextSize = 20;

inline void ShowNotice(NoticeTextMgr& notices, std::string_view text,
                       Color color = Color::White()) {
  notices.NewText(text, kNoticeTextSize, color);
}

}  // namespace orbit
