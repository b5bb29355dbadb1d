/*
 * Drives a screen's life from host calls, with created deciding who refreshes: Start does so after
 * Create, OnEnable on later showings. Opening, closing and events are passed on to the manager.
 */
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

UIBase::UIBase(UIManager& manager, std::string screenId) : url(std::move(screenId)), ui(manager) {}

UIBase::~UIBase() {
  ui.Unregister(*this);
}

void UIBase::Awake(gui::GameObject root) {
  gameObject = root;
  transform = root;
}

void UIBase::Start() {
  Create();
  if (!created) Reset();
  created = true;
}

void UIBase::OnEnable() {
  // An enable before Start is skipped, since Create has not yet bound the widgets.
  if (created) Reset();
}

void UIBase::OnDestroy() {
  created = false;
}

bool UIBase::OnHostCall(std::string_view handler, const gui::WidgetValue& value) {
  for (const auto& [name, call] : hostHandlers_) {
    if (name == handler) {
      call(value);  // kept in a deque: handlers it registers leave it in place
      return true;
    }
  }
  return false;
}

void UIBase::Open() {
  if (!url.empty()) ui.Open(url);
}

void UIBase::OpenOrRedraw(bool top) {
  // Read before opening; afterwards a newly opened screen could count as shown and be drawn twice.
  bool shown = !gameObject.IsNil() && gameObject.ActiveInHierarchy();
  if (top) {
    if (!url.empty()) ui.OpenTopUI(url);
  } else {
    Open();
  }
  if (shown) Redraw();
}

void UIBase::Close() {
  if (!url.empty()) ui.Close(url);
}

void UIBase::Emit(std::string_view name, const HostEventValue& value) {
  ui.Events().Emit(name, value);
}

}  // namespace orbit
