/*
 * Turns the host's callbacks into one Create per tree and one Reset per showing, and keeps the
 * handlers the host calls by name. The created flag joins the two: OnEnable does nothing until
 * Start has run Create, so Reset finds its widgets bound. Opening and closing go through the
 * manager by url and do nothing when it is empty.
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
  if (created) Reset();
}

void UIBase::OnDisable() {
  whileShown.Clear();
  OnHide();
}

void UIBase::OnDestroy() {
  // Makes the next tree's first OnEnable wait for its Start again.
  created = false;
}

bool UIBase::OnHostCall(std::string_view handler, const gui::WidgetValue& value) {
  const HostHandlerEntry* found = FindHostHandler(handler);
  if (found == nullptr) return false;
  HostHandlerEntry entry = *found;  // a copy: handlers the call registers may move the list
  entry.call(*this, entry.method, value);
  return true;
}

void UIBase::AddHostHandler(const HostHandlerEntry& entry) {
  if (handlerCount_ < kInlineHandlers) {
    handlers_[handlerCount_++] = entry;
  } else {
    if (moreHandlers_.empty()) moreHandlers_.reserve(kInlineHandlers);  // one allocation for most
    moreHandlers_.push_back(entry);
  }
}

const UIBase::HostHandlerEntry* UIBase::FindHostHandler(std::string_view name) const {
  for (size_t i = 0; i < handlerCount_; ++i) {
    if (handlers_[i].name == name) return &handlers_[i];
  }
  for (const HostHandlerEntry& entry : moreHandlers_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

void UIBase::Open() {
  if (!url.empty()) ui.Open(url);
}

void UIBase::OpenOrRedraw(bool top) {
  // Read before opening: a hidden screen may become active by the open itself, and would then be
  // drawn by its showing and again by Redraw.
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
