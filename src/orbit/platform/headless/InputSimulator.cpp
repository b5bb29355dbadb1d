#include "orbit/platform/headless/InputSimulator.hpp"

#include <string>

#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/headless/HeadlessGuiManager.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit {

gui::GameObject InputSimulator::Find(std::string_view screenId, std::string_view path) const {
  return SysUtil::FindPath(gui_.ScreenRoot(screenId), path);
}

bool InputSimulator::Refuse(std::string_view screenId, std::string_view path,
                            std::string_view why) {
  log_.Print("input: " + std::string(screenId) + " " + std::string(path) + " " + std::string(why));
  return false;
}

gui::GameObject InputSimulator::Reachable(std::string_view screenId, std::string_view path,
                                          gui::ComponentKind kind) {
  gui::GameObject widget = Find(screenId, path);
  if (widget.IsNil()) {
    Refuse(screenId, path, "not found");
    return {};
  }
  if (!widget.ActiveInHierarchy()) {
    Refuse(screenId, path, "is hidden");
    return {};
  }
  if (!widget.Has(kind)) {
    Refuse(screenId, path, "has no " + std::string(gui::ComponentKindName(kind)));
    return {};
  }
  return widget;
}

bool InputSimulator::Click(std::string_view screenId, std::string_view path) {
  gui::GameObject widget = Find(screenId, path);
  bool toggle = widget.Has(gui::ComponentKind::Toggle);
  widget =
      Reachable(screenId, path, toggle ? gui::ComponentKind::Toggle : gui::ComponentKind::Button);
  if (widget.IsNil()) return false;
  if (toggle) {
    widget.Get<gui::Toggle>().Click();
  } else {
    gui::Button button = widget.Get<gui::Button>();
    if (!button.Interactable()) return Refuse(screenId, path, "is disabled");
    button.Click();
  }
  return true;
}

bool InputSimulator::SetToggle(std::string_view screenId, std::string_view path, bool on) {
  gui::GameObject widget = Reachable(screenId, path, gui::ComponentKind::Toggle);
  if (widget.IsNil()) return false;
  gui::Toggle toggle = widget.Get<gui::Toggle>();
  // A user turns a toggle off only by pressing it, which a chosen toggle of a group refuses.
  if (toggle.IsOn() != on) toggle.Click();
  return toggle.IsOn() == on || Refuse(screenId, path, "stays on: its group needs one on");
}

bool InputSimulator::SetSlider(std::string_view screenId, std::string_view path, float value) {
  gui::GameObject widget = Reachable(screenId, path, gui::ComponentKind::Slider);
  if (widget.IsNil()) return false;
  widget.Get<gui::Slider>().SetValue(value);
  return true;
}

bool InputSimulator::Type(std::string_view screenId, std::string_view path, std::string_view text) {
  gui::GameObject widget = Reachable(screenId, path, gui::ComponentKind::InputField);
  if (widget.IsNil()) return false;
  widget.Get<gui::InputField>().SetText(text);
  return true;
}

bool InputSimulator::ConfirmDialog() {
  if (gui_.ConfirmDialog()) return true;
  log_.Print("input: no dialog is open");
  return false;
}

bool InputSimulator::CancelDialog() {
  if (gui_.CancelDialog()) return true;
  log_.Print("input: no dialog is open");
  return false;
}

void InputSimulator::Advance(int64_t ms) {
  clock_.Advance(ms);
  gui_.Tick();
}

void InputSimulator::Tick() {
  gui_.Tick();
}

}  // namespace orbit
