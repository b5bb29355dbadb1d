#pragma once

#include <string>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit::gui {

// What every component handle shares: it names an object and reaches the component through it,
// so it is nil when the object is destroyed or has no such component, and does nothing then.
template <class State, auto Slot>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  explicit ComponentHandle(GameObject object) : object_(object) {}

  explicit operator bool() const { return static_cast<bool>(object_); }
  // Destroyed, or the object never had this component.
  bool IsDestroyed() const { return static_cast<bool>(object_) && state() == nullptr; }
  bool IsNil() const { return state() == nullptr; }
  GameObject Object() const { return object_; }

  State* state() const {
    WidgetNode* node = object_.Node();
    return node == nullptr ? nullptr : ComponentIn(node->*Slot);
  }

  friend bool operator==(const ComponentHandle&, const ComponentHandle&) = default;

 protected:
  GameObject object_;
};

// Components with an event: a prefab-wired host call and listeners added at run time.
template <class State, auto Slot>
class InteractiveHandle : public ComponentHandle<State, Slot> {
 public:
  using ComponentHandle<State, Slot>::ComponentHandle;

  void AddListener(Listener listener) const {
    if (State* s = this->state()) s->listeners.push_back(std::move(listener));
  }
  size_t ListenerCount() const {
    State* s = this->state();
    return s == nullptr ? 0 : s->listeners.size();
  }

 protected:
  // The host call first, then the listeners present when the event began; each step re-reads
  // the component, so a listener may destroy the widget or add listeners.
  void Notify(const WidgetValue& value) const {
    State* s = this->state();
    if (s == nullptr) return;
    if (!s->call.empty()) {
      std::string call = s->call;
      this->object_.GetScene()->HostCall(this->object_, call, value);
    }
    s = this->state();
    size_t count = s == nullptr ? 0 : s->listeners.size();
    for (size_t i = 0; i < count; ++i) {
      s = this->state();
      if (s == nullptr || i >= s->listeners.size()) return;
      Listener listener = s->listeners[i];
      listener(value);
    }
  }
};

}  // namespace orbit::gui
