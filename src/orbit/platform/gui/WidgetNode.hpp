#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "orbit/platform/gui/Boxed.hpp"
#include "orbit/platform/gui/ChildList.hpp"
#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/ListenerList.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::gui {

class ScreenBehaviour;
struct SpriteName;

// Component data. A "call" names a handler of the controller above the widget that the host
// calls on the widget's event (wired in the prefab); listeners are added at run time.
struct TextState {
  std::string text;
  Color color;
};
struct ImageState {
  const SpriteName* sprite = nullptr;  // the scene's entry (SpriteNames); null: no sprite
  Color color;
  float fillAmount = 1;
};
struct ButtonState {
  bool interactable = true;  // a disabled button refuses presses
  std::string call;
  ListenerList listeners;
};
struct ToggleState {
  bool isOn = false;
  std::string group;  // name of the ancestor whose toggles of that group are exclusive
  std::string call;
  ListenerList listeners;
};
struct SliderState {
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  std::string call;
  ListenerList listeners;
};
struct InputFieldState {
  std::string text;
  std::string placeholder;
  std::string call;
  ListenerList listeners;
};
struct ScrollRectState {
  GameObject content;
};
struct TimerState {
  int64_t durationMs = 1000;
  bool running = false;
  int64_t startMs = 0;
  std::string onUpdate;  // called with the progress, 0 to 1
  std::string onEnd;
};
struct BarcodeCamState {
  std::string content;
};

inline constexpr uint32_t kNoNode = UINT32_MAX;

// The component of a slot, or null.
template <class T>
T* ComponentIn(std::optional<T>& slot) {
  return slot.has_value() ? &*slot : nullptr;
}
template <class T>
T* ComponentIn(Boxed<T>& slot) {
  return slot.get();
}

// One object of the tree as the scene stores it.
struct WidgetNode {
  // What a list refresh touches comes first, so a row's objects cost few cache lines.
  bool activeSelf = true;
  int layer = 0;
  uint32_t parent = kNoNode;
  // Texts and images are in nearly every row, so they live in the object itself; the rarer
  // components are boxed to keep objects small.
  std::optional<TextState> text;
  std::optional<ImageState> image;

  std::string name;
  ChildList children;
  Vec3 localPosition;
  // The object of a prefab's ready form this one was built (or cloned) from, while its subtree
  // is still as the prefab made it (the same names in the same places); 0 once anything below it
  // was added, removed, moved or renamed, or for an object not made from a prefab. Every object
  // above one of shape 0 has shape 0 too. Two subtrees of one shape are alike, so a name search
  // made in one holds in the other (SysUtil::PathCache).
  uint64_t shape = 0;

  Boxed<ButtonState> button;
  Boxed<ToggleState> toggle;
  Boxed<SliderState> slider;
  Boxed<InputFieldState> inputField;
  Boxed<ScrollRectState> scrollRect;
  Boxed<TimerState> timer;
  Boxed<BarcodeCamState> barcodeCam;

  // The controller bound here, and what it has been told.
  ScreenBehaviour* behaviour = nullptr;
  bool behaviourEnabled = false;
  bool behaviourStarted = false;
  uint32_t behavioursBelow = 0;  // bound controllers in this subtree, this node included
};

// The slot of each component kind, in ComponentKind order: the one place that knows where a
// kind's state lives. Whatever is done per kind (test, add, read a prefab attribute, add a
// listener, reset a clone) goes through VisitComponent or ForEachComponent.
inline constexpr std::tuple kComponentSlots{
    &WidgetNode::text,       &WidgetNode::image,  &WidgetNode::button,
    &WidgetNode::toggle,     &WidgetNode::slider, &WidgetNode::inputField,
    &WidgetNode::scrollRect, &WidgetNode::timer,  &WidgetNode::barcodeCam};
static_assert(std::tuple_size_v<decltype(kComponentSlots)> == kComponentKindCount);

// The state type behind the slot of a kind.
template <ComponentKind Kind>
using ComponentState = std::remove_pointer_t<decltype(ComponentIn(
    std::declval<WidgetNode&>().*std::get<static_cast<size_t>(Kind)>(kComponentSlots)))>;
static_assert(std::is_same_v<ComponentState<ComponentKind::Text>, TextState> &&
              std::is_same_v<ComponentState<ComponentKind::Image>, ImageState> &&
              std::is_same_v<ComponentState<ComponentKind::Button>, ButtonState> &&
              std::is_same_v<ComponentState<ComponentKind::Toggle>, ToggleState> &&
              std::is_same_v<ComponentState<ComponentKind::Slider>, SliderState> &&
              std::is_same_v<ComponentState<ComponentKind::InputField>, InputFieldState> &&
              std::is_same_v<ComponentState<ComponentKind::ScrollRect>, ScrollRectState> &&
              std::is_same_v<ComponentState<ComponentKind::Timer>, TimerState> &&
              std::is_same_v<ComponentState<ComponentKind::BarcodeCam>, BarcodeCamState>);

// Components with an event: a prefab-wired host call and listeners added at run time.
template <class State>
concept InteractiveState = requires(State& s) {
  s.call;
  s.listeners;
};

// Calls visit(slot) with the slot of that kind (a std::optional or a Boxed of its state, empty
// when the object lacks the component) and gives its answer; false for a value outside the kinds.
template <class Visit>
bool VisitComponent(WidgetNode& node, ComponentKind kind, Visit&& visit) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    bool answer = false;
    (void)((static_cast<size_t>(kind) == I &&
            (answer = visit(node.*std::get<I>(kComponentSlots)), true)) ||
           ...);
    return answer;
  }
  (std::make_index_sequence<kComponentKindCount>{});
}

// Calls visit(slot) with every slot of the object in kind order.
template <class Visit>
void ForEachComponent(WidgetNode& node, Visit&& visit) {
  std::apply([&](auto... slot) { (visit(node.*slot), ...); }, kComponentSlots);
}

}  // namespace orbit::gui
