#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orbit/platform/gui/Boxed.hpp"
#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::gui {

class ScreenBehaviour;

// Component data. A "call" names a handler of the controller above the widget that the host
// calls on the widget's event (wired in the prefab); listeners are added at run time.
struct TextState {
  std::string text;
  Color color;
};
struct ImageState {
  std::string atlas;
  std::string sprite;
  Color color;
  float fillAmount = 1;
};
struct ButtonState {
  bool interactable = true;  // a disabled button refuses presses
  std::string call;
  std::vector<Listener> listeners;
};
struct ToggleState {
  bool isOn = false;
  std::string group;  // name of the ancestor whose toggles of that group are exclusive
  std::string call;
  std::vector<Listener> listeners;
};
struct SliderState {
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  std::string call;
  std::vector<Listener> listeners;
};
struct InputFieldState {
  std::string text;
  std::string placeholder;
  std::string call;
  std::vector<Listener> listeners;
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
  std::vector<uint32_t> children;
  Vec3 localPosition;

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

}  // namespace orbit::gui
