#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orbit/platform/gui/SlotTable.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::gui {

class Scene;
struct WidgetNode;

// A handle to an object of the widget tree: cheap to copy, never dangling. A default handle is
// absent (tests false); a handle whose object has been destroyed answers IsDestroyed() and
// every operation on it does nothing, as the engine's destroyed objects do.
class GameObject {
 public:
  GameObject() = default;
  // A handle to a slot of a scene (the scene, seen as its storage).
  GameObject(SlotTable* scene, uint32_t index, uint32_t generation)
      : table_(scene), index_(index), generation_(generation) {}

  explicit operator bool() const { return table_ != nullptr; }
  // The destroyed-object test: the handle was given an object that no longer exists.
  bool IsDestroyed() const;
  // Absent or destroyed.
  bool IsNil() const { return Node() == nullptr; }

  std::string_view Name() const;
  void SetName(std::string_view name);

  bool ActiveSelf() const;
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  GameObject Parent() const;
  size_t ChildCount() const;
  GameObject Child(size_t index) const;  // absent past the last child
  // Room for that many children, so adding them up to it allocates nothing more.
  void ReserveChildren(size_t count) const;
  // Direct child of that name (the first one); absent when none.
  GameObject FindDirectChild(std::string_view name) const;
  // Moves under another parent, keeping the local position, as the last child.
  void SetParent(GameObject parent);

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 Position() const;  // world
  void SetPosition(Vec3 position);

  int SiblingIndex() const;  // -1 for a root or a nil handle
  void SetAsFirstSibling();
  void SetAsLastSibling();

  int Layer() const;

  bool Has(ComponentKind kind) const;
  // A component handle (Text, Image, ...); nil when the object has no such component.
  template <class C>
  C Get() const {
    return C(*this);
  }

  Scene* GetScene() const;
  // Null when nil; for the toolkit's own use.
  WidgetNode* Node() const {
    return table_ == nullptr ? nullptr : table_->Resolve(index_, generation_);
  }
  uint32_t Index() const { return index_; }
  uint32_t Generation() const { return generation_; }

  friend bool operator==(const GameObject&, const GameObject&) = default;

 private:
  SlotTable* table_ = nullptr;  // the scene, seen as its storage
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Clones an object deeply and places the clone as the last child of the original's parent,
// keeping its local placement (Object.Instantiate). Listeners added at run time are not copied.
GameObject Instantiate(GameObject original);
// Destroys an object and everything below it; controllers bound there get OnDisable, OnDestroy.
void Destroy(GameObject object);

}  // namespace orbit::gui
