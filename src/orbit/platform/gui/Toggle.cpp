/*
 * Changes an on/off state and, when a toggle turns on, switches off the others of its group.
 */
#include "orbit/platform/gui/Toggle.hpp"

#include <vector>

namespace orbit::gui {

GameObject Toggle::GroupRoot() const {
  std::string_view group = Group();
  if (group.empty()) return {};
  for (GameObject at = object_.Parent(); at.Node() != nullptr; at = at.Parent()) {
    if (at.Name() == group) return at;
  }
  return {};
}

// Collects the others before switching them, because their listeners run inside SetIsOn and may
// change the tree being walked.
void Toggle::TurnOffOthersInGroup() const {
  GameObject root = GroupRoot();
  if (root.IsNil()) return;
  std::string group(Group());
  std::vector<Toggle> on;
  std::vector<GameObject> stack{root};
  while (!stack.empty()) {
    GameObject at = stack.back();
    stack.pop_back();
    Toggle other(at);
    if (at != object_ && other.IsOn() && other.Group() == group) on.push_back(other);
    for (size_t i = at.ChildCount(); i > 0; --i) stack.push_back(at.Child(i - 1));
  }
  for (const Toggle& other : on) other.SetIsOn(false);
}

void Toggle::SetIsOn(bool on) const {
  ToggleState* s = state();
  if (s == nullptr || s->isOn == on) return;
  // Set before the others are switched, so their listeners already see this toggle on.
  s->isOn = on;
  if (on) TurnOffOthersInGroup();
  Notify(on);
}

void Toggle::Click() const {
  if (IsNil()) return;
  // Without an ancestor of the group's name, a press does turn the toggle off.
  if (IsOn() && !GroupRoot().IsNil()) return;
  SetIsOn(!IsOn());
}

}  // namespace orbit::gui
