#pragma once

#include <cstdint>
#include <string_view>

#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::gui {

class GameObject;

// A script controller the host binds to an object of a widget tree (a screen's root, or a
// page inside one). The host calls Awake when it binds the tree, OnEnable each time the object
// becomes visible (the first time too), Start once after that first OnEnable, OnDisable each
// time it is hidden, and OnDisable then OnDestroy when the tree is destroyed.
class ScreenBehaviour {
 public:
  virtual ~ScreenBehaviour() = default;
  virtual void Awake(GameObject root) = 0;
  virtual void OnEnable() = 0;
  virtual void Start() = 0;
  virtual void OnDisable() = 0;
  virtual void OnDestroy() = 0;
  // A control wired to a handler by name in the prefab (a button's "call", a timer's
  // "update"/"end"); false when the controller has no handler of that name.
  virtual bool OnHostCall(std::string_view handler, const WidgetValue& value) = 0;

 private:
  friend class Scene;
  // Objects a scene has bound it to, at least (a freed object may leave one counted): a
  // controller bound nowhere is unbound without a walk over the scene.
  uint32_t boundObjects_ = 0;
};

}  // namespace orbit::gui
