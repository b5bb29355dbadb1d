/*
 * Keeps the text and position it is given, then has OpenOrRedraw bring up the bubble; Reset
 * applies the stored values.
 */
#include "orbit/ui/UITipsDesc.hpp"

namespace orbit {

UITipsDesc::UITipsDesc(UIManager& manager) : UIBase(manager, std::string(kScreenId)) {
  HostHandler("Close", &UITipsDesc::Close);
  ui.Register(*this);
}

void UITipsDesc::ShowTips(std::string_view text, gui::Vec3 localPosition) {
  // Copied, because the caller's characters may be gone when Reset reads them.
  text_.assign(text);
  local_ = localPosition;
  OpenOrRedraw();
}

void UITipsDesc::ShowTips_Pos(std::string_view text, gui::Vec3 worldPosition) {
  text_.assign(text);
  world_ = worldPosition;
  OpenOrRedraw();
}

void UITipsDesc::Create() {
  Init(Layout<UITipsDesc>{{"Widget", {Bind(&UITipsDesc::content, "Content")}},
                          {"Text", {Bind(&UITipsDesc::tipsText, "Content|Text")}}});
}

void UITipsDesc::Reset() {
  tipsText.SetText(text_);
  // A position never given is skipped and moves nothing.
  if (local_) content.SetLocalPosition(*local_);
  if (world_) content.SetPosition(*world_);
}

}  // namespace orbit
