/*
 * Shows the host's title and text, reading both afresh at each Reset, and refuses to open without
 * a text.
 */
#include "orbit/ui/UINotice.hpp"

namespace orbit {

UINotice::UINotice(UIManager& manager, Services host) : UIBase(manager, kScreenId), host_(host) {
  HostHandler("Close", &UINotice::Close);
}

void UINotice::Open() {
  if (host_.globals.content()) UIBase::Open();
}

void UINotice::Create() {
  Init(Layout<UINotice>{
      {"Text", {Bind(&UINotice::title, "Title"), Bind(&UINotice::content, "Content")}},
  });
}

void UINotice::Reset() {
  // Open checks only the text, so a missing title is possible and is drawn as empty.
  title.SetText(host_.globals.title().value_or(std::string()));
  content.SetText(host_.globals.content().value_or(std::string()));
}

}  // namespace orbit
