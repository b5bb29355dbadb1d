#include "orbit/platform/headless/InputSimulator.hpp"

#include <charconv>
#include <string>

#include "orbit/platform/gui/Button.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/headless/HeadlessGuiManager.hpp"
#include "orbit/platform/headless/ManualClock.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

namespace {

// "Row[3]": the name and the position 3; a plain name has position 0.
std::string_view SplitIndex(std::string_view segment, size_t& index) {
  index = 0;
  size_t open = segment.rfind('[');
  // A bracket at the very start leaves no name before it, so "[3]" is looked up as a plain name.
  if (open == std::string_view::npos || open == 0 || !segment.ends_with(']')) return segment;
  std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // "Row[]", "Row[2x]" and "Row[0]" all count as plain names. The index is reset because
  // from_chars has already stored 2 for "2x".
  if (ec != std::errc() || end != digits.data() + digits.size() || index == 0) {
    index = 0;
    return segment;
  }
  return segment.substr(0, open);
}

// Counts index down on each name match, so 2 skips the first match and returns the second; too few
// matches give an empty handle. The index must be at least 1, since 0 would wrap around and match
// nothing.
gui::GameObject NthChild(gui::GameObject parent, std::string_view name, size_t index) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    gui::GameObject child = parent.Child(i);
    if (child.Name() == name && --index == 0) return child;
  }
  return {};
}

}  // namespace

gui::GameObject InputSimulator::Find(std::string_view screenId, std::string_view path) const {
  gui::GameObject at = gui_.ScreenRoot(screenId);
  while (!path.empty() && !at.IsNil()) {
    // For "List|Row[2]" the first pass finds List and the second takes its second direct child
    // named Row. Without a bar, substr takes the whole rest and the path becomes empty, which ends
    // the loop.
    size_t bar = path.find('|');
    size_t index = 0;
    std::string_view name = SplitIndex(path.substr(0, bar), index);
    at = index == 0 ? SysUtil::FindChild(at, name) : NthChild(at, name, index);
    path = bar == std::string_view::npos ? std::string_view() : path.substr(bar + 1);
  }
  return at;
}

std::string InputSimulator::PathName(gui::GameObject child) {
  gui::GameObject parent = child.Parent();
  std::string name(child.Name());
  if (parent.IsNil()) return name;
  // The position counts only siblings of the same name, from 1: among Row, Title, Row the last
  // child gives "Row[2]", while Title stays plain.
  size_t position = 0, same = 0;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    if (parent.Child(i).Name() != child.Name()) continue;
    ++same;
    if (parent.Child(i) == child) position = same;
  }
  return same > 1 ? name + "[" + FormatNumber(position) + "]" : name;
}

bool InputSimulator::Refuse(std::string_view screenId, std::string_view path, InputRefusal reason,
                            std::string_view detail) {
  journal_.Add(
      RefusalRecord{std::string(screenId), std::string(path), reason, std::string(detail)});
  return false;
}

gui::GameObject InputSimulator::Reachable(std::string_view screenId, std::string_view path,
                                          gui::ComponentKind kind) {
  gui::GameObject widget = Find(screenId, path);
  if (widget.IsNil()) {
    Refuse(screenId, path, InputRefusal::NotFound);
    return {};
  }
  if (!widget.ActiveInHierarchy()) {
    Refuse(screenId, path, InputRefusal::Hidden);
    return {};
  }
  if (!widget.Has(kind)) {
    Refuse(screenId, path, InputRefusal::NoComponent, gui::ComponentKindName(kind));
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
    if (!button.Interactable()) return Refuse(screenId, path, InputRefusal::Disabled);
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
  return toggle.IsOn() == on || Refuse(screenId, path, InputRefusal::GroupNeedsOne);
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
  return Refuse({}, {}, InputRefusal::NoDialog);
}

bool InputSimulator::CancelDialog() {
  if (gui_.CancelDialog()) return true;
  return Refuse({}, {}, InputRefusal::NoDialog);
}

void InputSimulator::Advance(int64_t ms) {
  // The clock moves first so that the frame sees the new time. However large the step, only one
  // frame runs.
  clock_.Advance(ms);
  gui_.Tick();
}

void InputSimulator::Tick() {
  gui_.Tick();
}

}  // namespace orbit
