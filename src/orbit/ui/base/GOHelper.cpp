#include "orbit/ui/base/GOHelper.hpp"

#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

gui::GameObject GOHelper::FindChild(gui::GameObject root, std::string_view name) const {
  return SysUtil::FindChild(root, name);
}

gui::GameObject GOHelper::GetObject(gui::GameObject root, std::string_view path) const {
  if (root.IsNil()) return {};
  gui::GameObject at = SysUtil::FindPath(root, path);
  if (at.IsNil()) log_.Print("*** Can not find widget: " + std::string(path));
  return at;
}

void GOHelper::Missing(std::string_view what, const std::string& path) const {
  log_.Print("widget " + path + " has no " + std::string(what));
}

bool GOHelper::Resolve(std::string_view kind, const std::string& path, gui::GameObject root,
                       TextKey textKey, const ListView::ItemClass& itemClass, SubPanel* panel,
                       BoundWidget& out) {
  gui::GameObject object = path.empty() ? root : GetObject(root, path);
  if (object.IsNil()) {
    log_.Print("widget " + path + " doesn't exist");
    return false;
  }
  out.object = object;
  if (kind == "Widget") {
    if (panel != nullptr) panel->InitUI(object);
  } else if (kind == "Image") {
    auto image = object.Get<gui::Image>();
    if (image.IsNil()) return Missing("Image", path), false;
    out.image = UIImage(image, gui_);
  } else if (kind == "Text_Language") {
    auto text = object.Get<gui::Text>();
    if (text.IsNil()) return Missing("Text", path), false;
    out.text = UIText(text, texts_, textKey);
  } else if (kind == "TimerItem") {
    auto timer = object.Get<gui::Timer>();
    if (timer.IsNil()) {
      log_.Print("TimerItem " + path + " doesn't exist");
      return false;
    }
    out.timer = UITimer(timer);
  } else if (kind == "List") {
    out.list.emplace();
    out.list->init(*this, object, itemClass);
  } else {
    // A component kind: the field takes the component (when the object has it).
    std::optional<gui::ComponentKind> component = gui::ComponentKindFromName(kind);
    if (!component) {
      log_.Print("widget kind " + std::string(kind) + " doesn't exist");
      return false;
    }
    if (!object.Has(*component)) Missing(kind, path);
  }
  return true;
}

void GOHelper::Listen(std::string_view kind, gui::GameObject object, gui::Listener callback) {
  // A widget without the component was reported while resolving; it gets no listener.
  gui_.AddListener(object, kind, std::move(callback));
}

}  // namespace orbit
