/*
 * Finds the widgets a layout names below a root object and wraps each as its field needs. KindOf
 * turns the layout's kind name into a Kind, Resolve uses it to find the object and fill a
 * BoundWidget, and Listen attaches a callback under a kind name. Problems are logged with the
 * widget's path or kind instead of being thrown.
 */
#include "orbit/ui/base/GOHelper.hpp"

#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

gui::GameObject GOHelper::FindChild(gui::GameObject root, std::string_view name) const {
  return SysUtil::FindChild(root, name);
}

gui::GameObject GOHelper::GetObject(gui::GameObject root, std::string_view path) const {
  // This cache lasts for one lookup only; Resolve passes the one kept with the layout entry
  // instead.
  SysUtil::PathCache once;
  return GetObject(root, path, once);
}

void GOHelper::NotFound(std::string_view path) const {
  log_.Print("*** Can not find widget: " + std::string(path));
}

void GOHelper::Missing(std::string_view what, const std::string& path) const {
  log_.Print("widget " + path + " has no " + std::string(what));
}

// The names compared here have their own case in Resolve. Any other name is taken as a
// component's, and one that is not known becomes kUnknown, which Resolve reports.
GOHelper::Kind GOHelper::KindOf(std::string_view kind) {
  if (kind == "Widget") return {Kind::Widget, {}};
  if (kind == "Image") return {Kind::Image, {}};
  if (kind == "Text_Language") return {Kind::TextLanguage, {}};
  if (kind == "TimerItem") return {Kind::Timer, {}};
  if (kind == "List") return {Kind::List, {}};
  std::optional<gui::ComponentKind> component = gui::ComponentKindFromName(kind);
  return {Kind::Component, component ? static_cast<uint8_t>(*component) : Kind::kUnknown};
}

bool GOHelper::Resolve(std::string_view kind, Kind which, const LayoutTarget& entry,
                       gui::GameObject root, BoundWidget& out) {
  const std::string& path = entry.path;
  // An empty path stands for the root itself and needs no search.
  gui::GameObject object = path.empty() ? root : GetObject(root, path, entry.found);
  if (object.IsNil()) {
    log_.Print("widget " + path + " doesn't exist");
    return false;
  }
  // Set before the component checks, so out may be partly filled when the result is false.
  out.object = object;
  switch (which.binds) {
    case Kind::Widget:
      if (entry.panel != nullptr) entry.panel->InitUI(object);
      // A nested panel sets itself up on the object found; without a panel only the object is
      // bound.
      break;
    case Kind::Image: {
      auto image = object.Get<gui::Image>();
      // The comma logs the problem first and then yields false as the result.
      if (image.IsNil()) return Missing("Image", path), false;
      out.image = UIImage(image, gui_);
      break;
    }
    case Kind::TextLanguage: {
      auto text = object.Get<gui::Text>();
      if (text.IsNil()) return Missing("Text", path), false;
      out.text = UIText(text, texts_, entry.textKey);
      break;
    }
    case Kind::Timer: {
      auto timer = object.Get<gui::Timer>();
      if (timer.IsNil()) {
        log_.Print("TimerItem " + path + " doesn't exist");
        return false;
      }
      out.timer = UITimer(timer);
      break;
    }
    case Kind::List:
      out.list.emplace();
      out.list->init(*this, object, entry.itemClass);
      break;
    case Kind::Component:
      // The field takes the component (when the object has it).
      if (which.component == Kind::kUnknown) {
        log_.Print("widget kind " + std::string(kind) + " doesn't exist");
        return false;
      }
      // A missing component is only logged and the widget still counts as resolved, whereas a
      // missing Image, Text or Timer above makes the call fail.
      if (!object.Has(static_cast<gui::ComponentKind>(which.component))) Missing(kind, path);
      break;
  }
  return true;
}

void GOHelper::Listen(std::string_view kind, gui::GameObject object, gui::Listener callback) {
  // A widget without the component was reported while resolving; it gets no listener.
  gui_.AddListener(object, kind, std::move(callback));
}

}  // namespace orbit
